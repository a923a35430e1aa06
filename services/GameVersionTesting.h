// The tests' install for version reading: temporary data and persistent folders (with the
// patch folder) and a packaged "Lua/Configuration.lua" the test may change.
//
//   class LauncherTest : public version_testing::VersionTest {};
//   m_configuration = "local version = \"101\"";   // read at the next GetPackageVersion
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetsTesting.h"
#include "engine/core/Application.h"
#include "services/GameVersion.h"

namespace version_testing {

// Version 100 until the test says otherwise.
class VersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::Configure({m_data.root(), m_data.Path("StreamingAssets"), m_persistent.root()});
    std::filesystem::create_directories(m_persistent.Path("patches"));
    GameVersion::ResetPackageVersion();
    GameVersion::SetPackagedReader([this](const std::string& name) -> std::optional<std::string> {
      if (name != GameVersion::kConfigurationFile) return std::nullopt;
      return m_configuration;
    });
  }
  void TearDown() override {
    GameVersion::SetPackagedReader(nullptr);
    GameVersion::ResetPackageVersion();
  }

  engine::asset_testing::TempFolder m_data;
  engine::asset_testing::TempFolder m_persistent;
  std::optional<std::string> m_configuration = std::string("local version = \"100\"\n");
};

}  // namespace version_testing
