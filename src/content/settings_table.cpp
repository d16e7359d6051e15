/*
 * Takes both addresses from the nested "links" object, filling the result by member order.
 */
#include "content/settings_table.h"

namespace content {

SettingsTable readSettingsTable(const CourseContent& content) {
  JsonReader links = content.table("settings").reader().object("links");
  return {links.string("socialMedia"), links.string("website")};
}

}  // namespace content
