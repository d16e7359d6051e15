/*
 * Moves a stage to an arrangement that is already loaded: its root is dereferenced, so it must not
 * be null.
 */
#include "content/course_content.h"

namespace content {

void putOnStage(timeline::Stage& stage, const Arrangement& arrangement) {
  stage.rearrange(*arrangement.root);
  stage.setDesignSize(arrangement.designWidth, arrangement.designHeight);
  stage.setReadingRegions(arrangement.readingRegions);
}

}  // namespace content
