// The last crossword stays where the program kept it when Qt chose its
// folder: the XDG rules as QStandardPaths applies them, for the environments
// a desktop may give. Linked with QtCore for the comparison only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "persistence/last_crossword.h"

namespace zoreslov {
namespace {

namespace fs = std::filesystem;

// An empty optional unsets the variable rather than setting it to an empty string, so the table
// can tell an unset XDG_DATA_HOME from an empty one; an existing value is overwritten.
void SetOrUnset(const char* name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

TEST(LastCrosswordLocation, IsTheFolderQtChoseForTheProgramsData) {
  std::string pattern = (fs::temp_directory_path() / "zoreslov-location-XXXXXX").string();
  // mkdtemp fills in the trailing XXXXXX of the buffer in place, so the string must be writable;
  // on failure it returns null and the test stops here.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  // The working folder is saved so that it can be restored before the temporary root is removed.
  const fs::path previousFolder = fs::current_path();
  fs::current_path(root);  // a relative XDG_DATA_HOME lands here
  const char* previousHome = std::getenv("HOME");
  // HOME may be absent, so it is kept as an optional and later restored, or unset again, through
  // SetOrUnset.
  const std::optional<std::string> home = previousHome ? std::optional<std::string>(previousHome) : std::nullopt;
  QCoreApplication::setApplicationName("zoreslov");

  const struct {
    const char* name;
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
  } cases[] = {
      {"XDG_DATA_HOME set", (root / "data").string(), (root / "home").string()},
      {"XDG_DATA_HOME with a final slash", (root / "slash/").string(), (root / "home").string()},
      {"XDG_DATA_HOME unset", std::nullopt, (root / "home").string()},
      {"XDG_DATA_HOME empty", "", (root / "home2").string()},
      {"HOME with a final slash", std::nullopt, (root / "home3/").string()},
      {"XDG_DATA_HOME relative", "relative/data", (root / "home").string()},
  };
  // Each case sets both variables, so no value carries over from the case before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetOrUnset("XDG_DATA_HOME", c.dataHome);
    SetOrUnset("HOME", c.home);
    const fs::path ours = LastCrosswordPath();
    const fs::path qts =
        fs::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()) / "temp.crs";
    // Both paths are made absolute against the current folder, the root, and normalised, so a
    // relative XDG_DATA_HOME and a final slash such as "slash/" or "home3/" compare equal to Qt's
    // form.
    EXPECT_EQ(fs::absolute(ours).lexically_normal(), fs::absolute(qts).lexically_normal());
    // Beyond the name, the folder itself must exist once LastCrosswordPath returns.
    EXPECT_TRUE(fs::is_directory(ours.parent_path()));
  }

  ::unsetenv("XDG_DATA_HOME");
  SetOrUnset("HOME", home);
  // The current folder leaves the root before the root is deleted.
  fs::current_path(previousFolder);
  fs::remove_all(root);
}

}  // namespace
}  // namespace zoreslov
