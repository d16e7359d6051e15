#pragma once

#include <string>

// The page's layer of real elements for screen readers, kept in step with the stage: after each
// pass the app's feed says what changed (a JSON text, see app::ReaderFeed), and the page hands it
// to Module.courseReader. A button of the layer presses its control through course_reader_press,
// as a tap on it would; the volume's slider sets it through course_reader_slide.
namespace platform::web {

using ReaderChanges = std::string (*)();
void exposeReaderChanges(ReaderChanges changes);

// Called after each pass of the loop.
void tellReader();

}  // namespace platform::web
