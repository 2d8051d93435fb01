// What the rest of the toolkit needs from the windows.
#pragma once

namespace toolkit::qt {

// Hides every window for good without its Unload handler (QuitNow).
void EndAllWindows();

}  // namespace toolkit::qt
