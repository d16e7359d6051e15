#pragma once

#include <string>

#include "content/course_content.h"

namespace content {

// The content's "settings" table: the addresses the about panel's links open.
struct SettingsTable {
  std::string socialMediaAddress;
  std::string websiteAddress;
};

// Throws ContentError naming the table's file, the object path and the field.
SettingsTable readSettingsTable(const CourseContent& content);

}  // namespace content
