#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/course_content.h"
#include "content/json_reader.h"

// The course as the build made it, loaded once for all the tests of this program.
inline const content::CourseContent& builtCourse() {
  static std::unique_ptr<content::CourseContent> course = [] {
    const char* folder = std::getenv("COURSE_ASSETS");
    if (!folder) throw std::runtime_error("COURSE_ASSETS is not set");
    return content::loadCourse(folder);
  }();
  return *course;
}

inline const nlohmann::json& builtTable(const std::string& name) {
  return builtCourse().table(name).json;
}

// The builder's record of the speech it made: per speaker the voice it was given.
inline const nlohmann::json& builtSpeechReport() {
  static const nlohmann::json report = [] {
    return content::readJsonFile(builtCourse().folder.string(), "generated/speech-report.json");
  }();
  return report;
}
