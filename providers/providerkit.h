#pragma once
// Small pieces the provider and trainer screens share.
class QPushButton;
class QWidget;

// The Print picture button.
QPushButton* PrintButton(QWidget* parent);
// Places `added` right after `existing` in the button row of a screen built by the kit.
void InsertButtonAfter(QWidget* screen, QWidget* existing, QWidget* added);
