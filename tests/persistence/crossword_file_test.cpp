/*
 * Tests for saving crossword files to disk and reading them back, including the "last crossword"
 * file. Each test works in a fresh temporary folder owned by the CrosswordFileTest fixture. Saves
 * go through WriteCrosswordFile and are compared byte for byte with ComposeCrosswordFile. Reads go
 * through ReadCrosswordFile or ReadCrosswordForSolving, and StoredPartsEqual or WholeStatesEqual
 * show that a refused read leaves the state and size as they were. Failures that need a full disk,
 * a size limit, a read-only mount or a hidden /proc happen in a forked child through
 * InChildProcess, optionally inside a private user and mount namespace from EnterPrivateMounts, so
 * limits and mounts never reach the test runner. LastCrosswordTest points XDG_DATA_HOME at the
 * temporary folder around each test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "core/cp1251.h"
#include "persistence/crossword_file.h"
#include "persistence/last_crossword.h"
#include "tests/persistence/state_compare.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov {
namespace {

namespace fs = std::filesystem;
using testing::MakeCrossword;
using testing::StoredPartsEqual;
using testing::WholeStatesEqual;

// Serves both as the state a test saves and as the "before" state that a refused read must leave
// alone; each call builds a new, equal crossword, so tests can compare against a fresh copy
// instead of keeping one.
std::unique_ptr<CrosswordState> Crossword() {
  auto state = MakeCrossword({{"ДОМ", 2, 3, true, "Жилище"}, {"ДУБ", 2, 3, false, "Дерево"}, {"МАК", 4, 3, false, "Цветок"}});
  // Entered letters are held as code page 1251 bytes, so the fixture converts the UTF-8 literal in
  // the same way the stored parts are compared.
  state->EnteredLetters[43] = Utf8ToCp1251("Д");
  return state;
}

// A different crossword, used as the target of reads so that StoredPartsEqual can only pass if the
// file's values replaced what this state held.
std::unique_ptr<CrosswordState> OtherCrossword() {
  auto state = MakeCrossword({{"СЫР", 0, 0, true, "Молочный продукт"}, {"СОК", 0, 0, false, "Напиток"}});
  state->EnteredLetters[2500] = "X";
  return state;
}

// Reads in binary mode so CR LF line ends reach the comparison unchanged; an open failure is a
// non-fatal expectation and the stream then yields an empty string.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// ASSERT in a void helper returns only from this helper, so a failed write is reported but the
// calling test keeps running.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  ASSERT_TRUE(out.good()) << path;
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

// Every name in a folder, hidden ones included.
std::set<std::string> Entries(const fs::path& folder) {
  // directory_iterator never lists "." or "..", and a set makes the comparison independent of
  // listing order, which is how tests prove no temporary file was left behind.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Plain substring search, used for messages whose wording around the checked part may vary.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A fresh folder, removed with everything in it afterwards.
class TemporaryFolder {
 public:
  // mkdtemp replaces the trailing XXXXXX with unique characters and creates the folder in place;
  // if it fails, m_path stays empty and the fixture's SetUp stops the test.
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "zoreslov-files-XXXXXX").string();
    if (::mkdtemp(pattern.data())) m_path = pattern;
  }
  // The error_code overload of remove_all does not throw, which keeps the destructor from throwing
  // during cleanup.
  ~TemporaryFolder() {
    std::error_code error;
    fs::remove_all(m_path, error);
  }
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

class CrosswordFileTest : public ::testing::Test {
 protected:
  // Without this check an empty folder path would make path() produce names relative to the
  // working directory.
  void SetUp() override { ASSERT_FALSE(m_dir.path().empty()); }
  fs::path path(const std::string& name) const { return m_dir.path() / name; }
  TemporaryFolder m_dir;
};

// A save followed by a read: the file must equal the composed bytes, and the read must replace
// both the size and every stored part of a different crossword.
TEST_F(CrosswordFileTest, WrittenFileReadsBackAndHoldsTheComposedBytes) {
  const auto written = Crossword();
  const PictureSize size{169, 79};
  const fs::path file = path("saved.crs");
  ASSERT_TRUE(WriteCrosswordFile(file, *written, size).done());
  EXPECT_TRUE(FileBytes(file) == ComposeCrosswordFile(*written, size));

  auto read = OtherCrossword();
  // Starts with values unlike the saved ones, so the equality below proves the read set the size.
  PictureSize readSize{601, 480};
  const FileResult result = ReadCrosswordFile(file, *read, readSize);
  ASSERT_EQ(result.status, FileStatus::Done) << result.message;
  EXPECT_EQ(readSize, size);
  EXPECT_TRUE(StoredPartsEqual(*read, *written));
}

// The first save, with 300-byte clues in every stored slot, is longer than the second; a save that
// overwrote in place without cutting the rest would leave old bytes at the end, and the byte
// comparison would catch it.
TEST_F(CrosswordFileTest, SavingReplacesTheWholeOldContentAndLeavesNoTemporaryFile) {
  const fs::path file = path("saved.crs");
  auto longClues = Crossword();
  for (int s = 0; s < kStoredSlots; ++s) longClues->Slots[s].Clue = std::string(300, 'x');
  ASSERT_TRUE(WriteCrosswordFile(file, *longClues, {1, 1}).done());
  const auto state = OtherCrossword();
  ASSERT_TRUE(WriteCrosswordFile(file, *state, {2, 2}).done());
  EXPECT_TRUE(FileBytes(file) == ComposeCrosswordFile(*state, {2, 2}));
  // Only the target name may remain, so the save left no temporary file in the folder.
  EXPECT_EQ(Entries(m_dir.path()), std::set<std::string>{"saved.crs"});
}

TEST_F(CrosswordFileTest, SavingThroughALinkReplacesTheFileItPointsToAndKeepsItsPermissions) {
  // A link to a file in another folder: the file changes, the link stays.
  fs::create_directory(path("real"));
  const fs::path real = path("real/kept.crs");
  WriteBytes(real, "old");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A relative link target is resolved from the link's own folder, so "real/kept.crs" reaches the
  // file created above.
  fs::create_symlink("real/kept.crs", path("link.crs"));
  ASSERT_TRUE(WriteCrosswordFile(path("link.crs"), *Crossword(), {3, 3}).done());
  EXPECT_TRUE(fs::is_symlink(path("link.crs")));
  EXPECT_TRUE(FileBytes(real) == ComposeCrosswordFile(*Crossword(), {3, 3}));
  // The file keeps its 0640 mode after the save instead of taking the mode a newly created file
  // would get.
  EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The folder of the real file must hold nothing new either, wherever the save put its temporary
  // file.
  EXPECT_EQ(Entries(path("real")), std::set<std::string>{"kept.crs"});

  // A new file gets what the umask leaves of read and write for everyone.
  const mode_t previous = ::umask(027);
  // With umask 027 applied to read and write for everyone (0666), the new file gets 0640: owner
  // read and write, group read. The umask is restored before any ASSERT, so a failure cannot leave
  // it changed for later tests.
  const FileResult created = WriteCrosswordFile(path("new.crs"), *Crossword(), {3, 3});
  ::umask(previous);
  ASSERT_TRUE(created.done()) << created.message;
  EXPECT_EQ(fs::status(path("new.crs")).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A missing file, a folder, a file in a missing folder and an empty path all count as not found;
// the state is copied first so WholeStatesEqual can also check parts the file does not hold.
TEST_F(CrosswordFileTest, MissingFilesAndFoldersAreNotFoundAndChangeNothing) {
  ASSERT_TRUE(fs::create_directory(path("folder.crs")));
  for (const fs::path& missing : {path("nothing.crs"), path("folder.crs"), path("nothing/x.crs"), fs::path()}) {
    SCOPED_TRACE(missing);
    auto state = Crossword();
    const auto before = std::make_unique<CrosswordState>(*state);
    PictureSize size{601, 480};
    EXPECT_EQ(ReadCrosswordFile(missing, *state, size).status, FileStatus::NotFound);
    EXPECT_TRUE(WholeStatesEqual(*state, *before));
    EXPECT_EQ(size, (PictureSize{601, 480}));
  }
}

TEST_F(CrosswordFileTest, RefusedFilesSayWhatAndWhereAndChangeNothing) {
  const fs::path file = path("bad.crs");
  WriteBytes(file, "100\r\n100\r\n40\r\n3\r\n");
  auto state = Crossword();
  const auto before = std::make_unique<CrosswordState>(*state);
  PictureSize size{601, 480};
  const FileResult result = ReadCrosswordFile(file, *state, size);
  EXPECT_EQ(result.status, FileStatus::Refused);
  EXPECT_EQ(result.line, 3);
  EXPECT_TRUE(Contains(result.message, file.string())) << result.message;
  EXPECT_TRUE(Contains(result.message, "строка 3")) << result.message;
  EXPECT_TRUE(WholeStatesEqual(*state, *before));
  EXPECT_EQ(size, (PictureSize{601, 480}));
}

// A file of another kind is named as such, not as a damaged crossword with a
// line number that means nothing to the person who chose it.
TEST_F(CrosswordFileTest, FilesOfAnotherKindAreNotCrosswordsAndDamagedOnesSayWhere) {
  // The pipe exists before the loop, so its case is never written to; opening it for writing would
  // block.
  ASSERT_EQ(::mkfifo(path("pipe.crs").c_str(), 0600), 0);  // would block a plain open until written to
  const struct {
    const char* name;
    std::string bytes;  // empty with "pipe.crs": the pipe made above
    std::string message;
  } cases[] = {
      {"empty.crs", "", "— это не файл кроссворда."},
      {"list.txt", "# Планеты\nМАРС - Красная планета\nЗЕМЛЯ - Наш дом\n", "— это не файл кроссворда."},
      {"picture.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "— это не файл кроссворда."},
      {"pipe.crs", "", "— это не файл кроссворда."},
      {"grid.crs", "601\r\n480\r\n0\r\n3\r\n", "повреждён: строка 3: размер сетки 0 вне пределов от 1 до 31."},
      {"slot.crs", "601\r\n480\r\n20\r\n1\r\n", "повреждён: строка 66: длина слова 1 равна 0, а должна быть от 1 до 30."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = path(c.name);
    // Skips writing for the pipe, which already exists, so the loop never blocks on it.
    if (!fs::exists(file)) WriteBytes(file, c.bytes);
    auto state = Crossword();
    PictureSize size{601, 480};
    const FileResult result = ReadCrosswordFile(file, *state, size);
    EXPECT_EQ(result.status, FileStatus::Refused);
    EXPECT_TRUE(Contains(result.message, "«" + file.string() + "» " + c.message)) << result.message;
    // No copy was taken, so a fresh Crossword() stands for the untouched state.
    EXPECT_TRUE(WholeStatesEqual(*state, *Crossword()));
  }
}

// 16 × 1024 × 1024 + 1 = 16777217 bytes, one byte over the 16 MB limit the message names; since
// the read must be refused on size alone, the size is left default-constructed and not checked.
TEST_F(CrosswordFileTest, HugeFilesAreRefusedWithoutBeingRead) {
  const fs::path file = path("huge.crs");
  WriteBytes(file, "");
  fs::resize_file(file, 16 * 1024 * 1024 + 1);  // sparse: costs no disk
  auto state = Crossword();
  PictureSize size;
  const FileResult result = ReadCrosswordFile(file, *state, size);
  EXPECT_EQ(result.status, FileStatus::Refused);
  EXPECT_TRUE(Contains(result.message, "это не файл кроссворда: он больше 16 МБ")) << result.message;
  EXPECT_TRUE(StoredPartsEqual(*state, *Crossword()));
}

// Four failing saves, each of which must report Failed with the Russian "could not" opening and
// its cause. None of them may touch the existing long-named file or leave any other entry in the
// folder.
TEST_F(CrosswordFileTest, FailedSavesReportInRussianAndKeepTheOldFile) {
  // A name one character short of the file-name limit: the file itself can
  // exist, but the temporary file beside it (name + suffix) cannot be created.
  const fs::path longName = path(std::string(250, 'k') + ".crs");
  // 250 + 4 = 254 characters, so the file itself can be created and serves as the old file the
  // failed save must keep.
  ASSERT_TRUE(WriteCrosswordFile(longName, *Crossword(), {7, 7}).done());
  const std::string old = FileBytes(longName);

  const struct {
    const char* name;
    fs::path target;
    const char* cause;
  } cases[] = {
      {"folder missing", path("no/such/folder/x.crs"), "нет папки «"},
      {"target is a folder", m_dir.path(), "это папка, а не файл"},
      {"no name", fs::path(), "не задано имя файла"},
      {"temporary file impossible", longName, "слишком длинное имя файла"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case saves the other crossword, so an accidental success would change the bytes
    // checked after the loop.
    const FileResult result = WriteCrosswordFile(c.target, *OtherCrossword(), {9, 9});
    EXPECT_EQ(result.status, FileStatus::Failed);
    EXPECT_TRUE(result.message.starts_with("Не удалось")) << result.message;
    EXPECT_TRUE(Contains(result.message, c.cause)) << result.message;
  }
  EXPECT_TRUE(FileBytes(longName) == old) << "the old file changed";
  // The target folder itself was one of the cases, so this also shows that saving "to a folder"
  // created nothing inside it.
  EXPECT_EQ(Entries(m_dir.path()), std::set<std::string>{longName.filename().string()});
}

// Runs `body` in a child process, where limits and mounts stay private, and
// returns what it reports: empty when everything held, else what went wrong.
std::string InChildProcess(const std::function<std::string()>& body) {
  // The child sends its report through the pipe because gtest failures raised in a forked child
  // never reach the parent's results.
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  // The child gets a copy of the parent's memory, so captured references in body refer to the same
  // values as in the test.
  const pid_t child = ::fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    ::close(channel[0]);
    const std::string report = body();
    // _exit skips atexit handlers and static destructors, which belong to the parent's gtest run;
    // exit code 2 marks a failed report write.
    if (::write(channel[1], report.data(), report.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(channel[1]);
  // The parent closed its own write end above, so read returns 0 once the child exits; otherwise
  // the loop would wait for ever.
  std::string report;
  char buffer[512];
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(got));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A crash, a signal or a nonzero exit appends a note, so an empty result means the body returned
  // empty and the child exited normally.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child process ended abnormally)";
  return report;
}

// Opens without O_CREAT, for files that must already exist under /proc; true only if one write
// took the whole text and close succeeded.
bool WriteSmallFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return ::close(fd) == 0 && written;
}

// Makes this (single-threaded, forked) process the owner of a new user and
// mount namespace, where it may mount a file system of its own whether or not
// it is root, and nothing it mounts is seen outside. False where the system
// allows no such namespace.
bool EnterPrivateMounts() {
  // The ids are read before unshare, because inside the new user namespace they show as unmapped
  // until the maps below are written.
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  // The kernel requires setgroups to be denied before an unprivileged process may write gid_map;
  // each map makes id 0 inside the namespace stand for the caller's own id, one id wide.
  if (!WriteSmallFile("/proc/self/setgroups", "deny") ||
      !WriteSmallFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !WriteSmallFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
    return false;
  }
  // Recursively private, so mounts made later in this namespace do not propagate back to mounts
  // shared with the parent namespace.
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Probes in a throwaway child because unshare would change the calling process for good; an empty
// report means entering the namespace worked.
bool PrivateMountsAvailable() {
  return InChildProcess([] { return EnterPrivateMounts() ? std::string() : std::string("no"); }).empty();
}

// What a failed save must show: the Russian cause, the old file's bytes
// untouched, and no temporary file left in the folder.
std::string CheckFailedSave(const fs::path& file, const std::string& old, const std::string& cause,
                            const std::set<std::string>& entries) {
  // The caller reads `old` as an argument, so it holds the file's bytes before this save runs.
  // Each broken rule appends a phrase, because gtest assertions would not reach the parent from
  // inside a child.
  const FileResult result = WriteCrosswordFile(file, *OtherCrossword(), {9, 9});
  std::string report;
  if (result.status != FileStatus::Failed) report += "the save did not fail; ";
  if (!Contains(result.message, cause)) report += "the message lacks «" + cause + "»: " + result.message + "; ";
  if (!Contains(result.message, "Прежний файл остался без изменений.")) report += "the message does not say the old file stays; ";
  if (FileBytes(file) != old) report += "the old file changed; ";
  // Compares the whole folder, so any temporary file left after the failure shows up.
  if (Entries(file.parent_path()) != entries) report += "the folder holds other files than before; ";
  return report;
}

// Inside a private namespace, a 64 KB tmpfs is mounted over a folder, a saved file is written
// there, and the rest of the space is filled, so the next save must fail for lack of space.
TEST_F(CrosswordFileTest, AFullDiskKeepsTheOldFile) {
  if (!PrivateMountsAvailable()) GTEST_SKIP() << "the system allows no private mount namespace for a small file system";
  const fs::path folder = path("small");
  fs::create_directory(folder);
  const std::string report = InChildProcess([&]() -> std::string {
    if (!EnterPrivateMounts()) return "no private mounts";
    // The mount exists only in the child's namespace, so the parent still sees the plain empty
    // folder and removes it normally.
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) return std::string("mount: ") + std::strerror(errno);
    const fs::path file = folder / "kept.crs";
    // Written while space remains, so there is an old file whose bytes the failed save must keep.
    if (!WriteCrosswordFile(file, *Crossword(), {1, 1}).done()) return "the old file could not be written";
    // The rest of the disk taken by another file.
    const int filler = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    // Writes 4096-byte blocks until a write fails, taking the remaining space.
    const std::string block(4096, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    // errno is saved before close, which could overwrite it.
    const int error = errno;
    ::close(filler);
    // Only ENOSPC shows the disk is full; any other stop would make the later check meaningless.
    if (error != ENOSPC) return std::string("the filler stopped with ") + std::strerror(error);
    // The filler is expected in the folder; anything beyond these two names would be a leftover
    // temporary file.
    return CheckFailedSave(file, FileBytes(file), "на диске нет места", {"kept.crs", "filler"});
  });
  EXPECT_EQ(report, "");
}

// The old file is written in the parent, before any limit; only the child runs under the reduced
// file size limit.
TEST_F(CrosswordFileTest, AFileSizeLimitKeepsTheOldFile) {
  const fs::path file = path("kept.crs");
  ASSERT_TRUE(WriteCrosswordFile(file, *Crossword(), {1, 1}).done());
  const std::string report = InChildProcess([&] {
    // Ignored, the signal turns into a failed write: EFBIG.
    ::signal(SIGXFSZ, SIG_IGN);
    // A soft limit of 4096 bytes with no hard limit. Every composed file has thousands of CR
    // LF-ended lines, so any save exceeds it.
    const rlimit limit{4096, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
    return CheckFailedSave(file, FileBytes(file), "файл больше допустимого размера", {"kept.crs"});
  });
  EXPECT_EQ(report, "");
}

// Where an unnamed file cannot be given a name (no /proc), the save goes
// through a named temporary file, which must not outlive a failure either.
TEST_F(CrosswordFileTest, WithoutProcTheSaveUsesANamedTemporaryFile) {
  if (!PrivateMountsAvailable()) GTEST_SKIP() << "the system allows no private mount namespace to hide /proc";
  const fs::path file = path("kept.crs");
  const std::string report = InChildProcess([&]() -> std::string {
    if (!EnterPrivateMounts()) return "no private mounts";
    // Mounting over /proc needs the private namespace and is seen only by the child; the target
    // file stays in the shared temporary folder.
    if (::mount("tmpfs", "/proc", "tmpfs", 0, nullptr) != 0) return std::string("mount: ") + std::strerror(errno);
    // The first save creates the file and the second replaces it, so both the new-file and the
    // replace path run without /proc.
    if (!WriteCrosswordFile(file, *OtherCrossword(), {1, 1}).done()) return "a new file was not written";
    if (!WriteCrosswordFile(file, *Crossword(), {2, 2}).done()) return "the file was not replaced";
    if (FileBytes(file) != ComposeCrosswordFile(*Crossword(), {2, 2})) return "the file holds other bytes";
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
    // After the limit the save fails, and the folder must hold only kept.crs, so the named
    // temporary file was removed.
    return CheckFailedSave(file, FileBytes(file), "файл больше допустимого размера", {"kept.crs"});
  });
  EXPECT_EQ(report, "");
}

// Permission bits do not stop root, a read-only mount does; without root a
// folder without write permission serves where no namespace is allowed.
TEST_F(CrosswordFileTest, AReadOnlyFolderKeepsTheOldFile) {
  // The folder gets an existing file first, then loses the right to new entries, so a save that
  // needs a new file beside the target must fail.
  const fs::path folder = path("locked");
  fs::create_directory(folder);
  const fs::path file = folder / "kept.crs";
  // The namespace path works even as root, because a read-only mount stops root where permission
  // bits would not.
  if (PrivateMountsAvailable()) {
    const std::string report = InChildProcess([&]() -> std::string {
      if (!EnterPrivateMounts()) return "no private mounts";
      if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0) return std::string("mount: ") + std::strerror(errno);
      if (!WriteCrosswordFile(file, *Crossword(), {1, 1}).done()) return "the old file could not be written";
      // A remount with MS_BIND changes only the flags of this one mount point, here to read-only,
      // and keeps the file written above.
      if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        return std::string("remount: ") + std::strerror(errno);
      }
      return CheckFailedSave(file, FileBytes(file), "файловая система доступна только для чтения", {"kept.crs"});
    });
    EXPECT_EQ(report, "");
    // The namespace path has done the whole check, so the permission-bit fallback below must not
    // run.
    return;
  }
  // Root passes permission checks, so without a namespace the test cannot make the folder refuse
  // writes.
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores permission bits and the system allows no private mount namespace";
  ASSERT_TRUE(WriteCrosswordFile(file, *Crossword(), {1, 1}).done());
  // Owner read and execute only: the folder can be listed and its file read, but no entry can be
  // created in it.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string report = CheckFailedSave(file, FileBytes(file), "нет прав доступа", {"kept.crs"});
  // Write permission returns before the expectation, so TemporaryFolder can still remove the
  // folder's contents.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(report, "");
}

// The last-crossword file lives under XDG_DATA_HOME, which points to a
// temporary folder for these tests.
class LastCrosswordTest : public CrosswordFileTest {
 protected:
  // The base SetUp runs first so the temporary folder exists before XDG_DATA_HOME points at it;
  // the final 1 overwrites any existing value.
  void SetUp() override {
    CrosswordFileTest::SetUp();
    ::setenv("XDG_DATA_HOME", m_dir.path().c_str(), 1);
  }
  // Tests outside this fixture see no leftover value.
  void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }
};

// Asking for the path creates the zoreslov folder under XDG_DATA_HOME, as the checks before and
// after show. No file exists until the first save, and a second save replaces the first.
TEST_F(LastCrosswordTest, LivesInTheApplicationDataFolderWhichIsCreated) {
  const fs::path expected = path("zoreslov/temp.crs");
  EXPECT_FALSE(fs::exists(path("zoreslov")));
  EXPECT_EQ(LastCrosswordPath(), expected);
  EXPECT_TRUE(fs::is_directory(path("zoreslov")));
  EXPECT_FALSE(LastCrosswordExists());

  ASSERT_TRUE(SaveLastCrossword(*Crossword(), {169, 79}).done());
  EXPECT_TRUE(LastCrosswordExists());
  ASSERT_TRUE(SaveLastCrossword(*OtherCrossword(), {129, 79}).done());
  EXPECT_TRUE(FileBytes(expected) == ComposeCrosswordFile(*OtherCrossword(), {129, 79}));
}

// A regular file where the data folder belongs makes the path empty, the file absent and the save
// Failed with a non-empty message.
TEST_F(LastCrosswordTest, NoUsableFolderMeansNoPathAndAFailedSave) {
  // A file where the data folder would have to be.
  WriteBytes(path("zoreslov"), "not a folder");
  EXPECT_TRUE(LastCrosswordPath().empty());
  EXPECT_FALSE(LastCrosswordExists());
  const FileResult result = SaveLastCrossword(*Crossword(), {1, 1});
  EXPECT_EQ(result.status, FileStatus::Failed);
  EXPECT_FALSE(result.message.empty());
}

TEST_F(LastCrosswordTest, ReopeningKeepsTheEnteredLettersAndABadFileChangesNothing) {
  // A blank entered letter is included to show that a blank survives the save and read as a blank.
  auto saved = OtherCrossword();
  saved->EnteredLetters[5] = "Q";
  saved->EnteredLetters[6] = " ";
  ASSERT_TRUE(SaveLastCrossword(*saved, {129, 79}).done());

  // Read: the file's crossword with the letters the solver had entered.
  auto state = Crossword();
  state->EnteredLetters[2999] = "Q";
  PictureSize size{601, 480};
  // Reading for solving takes the file's crossword and size and sets the entered letters from the
  // file.
  ASSERT_EQ(ReadCrosswordForSolving(LastCrosswordPath(), *state, size).status, FileStatus::Done);
  EXPECT_EQ(size, (PictureSize{129, 79}));
  EXPECT_EQ(state->SlotCount, 2);
  EXPECT_EQ(state->Slots[0].Word, saved->Slots[0].Word);
  // Checks every stored cell, so the saved letter, the saved blank and the cells the saved
  // crossword left empty all match.
  for (int c = 0; c < kStoredCells; ++c) ASSERT_EQ(state->EnteredLetters[c], saved->EnteredLetters[c]) << c;

  // Not found, refused, or a file with no word: nothing changes, and the
  // message says which file.
  const fs::path bad = path("bad.crs");
  // Width 1, height 1, grid 20, one word, then nothing: the length line of slot 0 reads as 0, so
  // the file is refused.
  WriteBytes(bad, "1\r\n1\r\n20\r\n1\r\n");
  const fs::path empty = path("empty.crs");
  // A valid header with no words; reading for solving refuses it even though the format itself
  // allows a count of 0.
  WriteBytes(empty, "601\r\n480\r\n2\r\n0\r\n");
  const std::pair<fs::path, FileStatus> cases[] = {
      {path("gone.crs"), FileStatus::NotFound}, {bad, FileStatus::Refused}, {empty, FileStatus::Refused}};
  for (const auto& [file, status] : cases) {
    state = Crossword();
    size = {601, 480};
    const FileResult result = ReadCrosswordForSolving(file, *state, size);
    EXPECT_EQ(result.status, status) << file;
    // Each message names the file, whatever the reason for the refusal.
    EXPECT_TRUE(Contains(result.message, file.filename().string())) << result.message;
    EXPECT_EQ(size, (PictureSize{601, 480}));
    EXPECT_TRUE(WholeStatesEqual(*state, *Crossword())) << file;
  }
  // The not-found message is checked word for word, with the full path in «» quotes.
  EXPECT_EQ(ReadCrosswordForSolving(path("gone.crs"), *state, size).message,
            "Файл кроссворда «" + path("gone.crs").string() + "» не существует.");
}

}  // namespace
}  // namespace zoreslov
