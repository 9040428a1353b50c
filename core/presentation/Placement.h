#pragma once

namespace platform {
class Application;
class Form;
} // namespace platform

namespace presentation {

// The align rule: at every show and hide of a screen and at every change of the work area,
// each visible, non-minimised screen aligned to the client area gets the whole work area
// of the primary display as its window rectangle, frame included. Other screens stay where
// they were laid out or dragged. A screen about to be shown while another one is active on
// another display is first moved onto that display.
void installPlacement(platform::Application& app);
void placementPass(platform::Application& app, platform::Form* aboutToShow);

} // namespace presentation
