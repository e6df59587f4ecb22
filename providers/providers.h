#pragma once
// The screens of training providers and trainers that the menu opens.
void RegisterProviderScreens();
