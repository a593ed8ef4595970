// Base of in-process tests of the settings: each test runs in a fresh
// directory, with default settings and the project parser in its initial state.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "driver/run_state.h"
#include "project/project_file.h"
#include "project/settings.h"
#include "run_binary.h"

namespace scorgen::testing {

class FreshSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    initSettings();
    resetProjectParser();
    appendMode = false;
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

 private:
  TempDir dir_;
  std::filesystem::path previous_;
};

}  // namespace scorgen::testing
