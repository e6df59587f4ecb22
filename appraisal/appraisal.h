#pragma once
// Development policy, appraisals and gap analysis: registers their screens for the menu.
void RegisterAppraisalScreens();
