#pragma once
// Registers the document-title screens by name (call once at start-up).  No menu item opens
// them; they are opened by name.
void RegisterDocTitleScreens();
