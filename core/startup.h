#pragma once
// The start-up sequence: display check, splash, language choice, login screen.

// Runs the sequence; returns once the login screen is shown.  Every failure on the way
// ends the program through the platform.
void Main();

// Switches the display mode; true only when the platform reports success.
bool ChangeResolution(float width, float height, short bitsPerPel);

// The display check: passes at 800 x 600 and more than 4 bits per pixel, else tries the
// switch to 800 x 600 x 24 and, when that is refused, shows the message and ends the program.
class frmChkResolution {
public:
    frmChkResolution();   // the load performs the check
};
