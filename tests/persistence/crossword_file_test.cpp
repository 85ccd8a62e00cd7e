#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "core/cp1251.h"
#include "persistence/crossword_file.h"
#include "persistence/last_crossword.h"
#include "tests/persistence/state_compare.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov {
namespace {

using testing::MakeCrossword;
using testing::StoredPartsEqual;
using testing::WholeStatesEqual;

std::unique_ptr<CrosswordState> Crossword() {
  auto state = MakeCrossword({{"ДОМ", 2, 3, true, "Жилище"}, {"ДУБ", 2, 3, false, "Дерево"}, {"МАК", 4, 3, false, "Цветок"}});
  state->EnteredLetters[43] = Utf8ToCp1251("Д");
  return state;
}

std::unique_ptr<CrosswordState> OtherCrossword() {
  auto state = MakeCrossword({{"СЫР", 0, 0, true, "Молочный продукт"}, {"СОК", 0, 0, false, "Напиток"}});
  state->EnteredLetters[2500] = "X";
  return state;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

class CrosswordFileTest : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return m_dir.filePath(name); }
  QTemporaryDir m_dir;
};

TEST_F(CrosswordFileTest, WrittenFileReadsBackAndHoldsTheComposedBytes) {
  const auto written = Crossword();
  const PictureSize size{169, 79};
  const QString file = path("saved.crs");
  ASSERT_TRUE(WriteCrosswordFile(file, *written, size).done());
  const Bytes expected = ComposeCrosswordFile(*written, size);
  EXPECT_EQ(FileBytes(file), QByteArray(expected.data(), static_cast<qsizetype>(expected.size())));

  auto read = OtherCrossword();
  PictureSize readSize{601, 480};
  const FileResult result = ReadCrosswordFile(file, *read, readSize);
  ASSERT_EQ(result.status, FileStatus::Done) << result.message.toStdString();
  EXPECT_EQ(readSize, size);
  EXPECT_TRUE(StoredPartsEqual(*read, *written));
}

TEST_F(CrosswordFileTest, SavingReplacesTheWholeOldContentAndLeavesNoTemporaryFile) {
  const QString file = path("saved.crs");
  auto longClues = Crossword();
  for (int s = 0; s < kStoredSlots; ++s) longClues->Slots[s].Clue = std::string(300, 'x');
  ASSERT_TRUE(WriteCrosswordFile(file, *longClues, {1, 1}).done());
  const auto state = OtherCrossword();
  ASSERT_TRUE(WriteCrosswordFile(file, *state, {2, 2}).done());
  const Bytes expected = ComposeCrosswordFile(*state, {2, 2});
  EXPECT_EQ(FileBytes(file).toStdString(), expected);
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"saved.crs"});
}

TEST_F(CrosswordFileTest, MissingFilesAndFoldersAreNotFoundAndChangeNothing) {
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.crs"));
  for (const QString& missing : {path("nothing.crs"), path("folder.crs"), QString()}) {
    SCOPED_TRACE(missing.toStdString());
    auto state = Crossword();
    const auto before = std::make_unique<CrosswordState>(*state);
    PictureSize size{601, 480};
    EXPECT_EQ(ReadCrosswordFile(missing, *state, size).status, FileStatus::NotFound);
    EXPECT_TRUE(WholeStatesEqual(*state, *before));
    EXPECT_EQ(size, (PictureSize{601, 480}));
  }
}

TEST_F(CrosswordFileTest, RefusedFilesSayWhatAndWhereAndChangeNothing) {
  const QString file = path("bad.crs");
  WriteBytes(file, "100\r\n100\r\n40\r\n3\r\n");
  auto state = Crossword();
  const auto before = std::make_unique<CrosswordState>(*state);
  PictureSize size{601, 480};
  const FileResult result = ReadCrosswordFile(file, *state, size);
  EXPECT_EQ(result.status, FileStatus::Refused);
  EXPECT_EQ(result.line, 3);
  EXPECT_TRUE(result.message.contains(QDir::toNativeSeparators(file))) << result.message.toStdString();
  EXPECT_TRUE(result.message.contains(QStringLiteral("строка 3"))) << result.message.toStdString();
  EXPECT_TRUE(WholeStatesEqual(*state, *before));
  EXPECT_EQ(size, (PictureSize{601, 480}));
}

TEST_F(CrosswordFileTest, HugeFilesAreRefusedWithoutBeingRead) {
  const QString file = path("huge.crs");
  {
    QFile huge(file);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(16 * 1024 * 1024 + 1));  // sparse: costs no disk
  }
  auto state = Crossword();
  PictureSize size;
  EXPECT_EQ(ReadCrosswordFile(file, *state, size).status, FileStatus::Refused);
  EXPECT_TRUE(StoredPartsEqual(*state, *Crossword()));
}

TEST_F(CrosswordFileTest, FailedSavesReportInRussianAndKeepTheOldFile) {
  // A name one character short of the file-name limit: the file itself can
  // exist, but the temporary file beside it (name + suffix) cannot be created.
  const QString longName = path(QString(250, QLatin1Char('k')) + ".crs");
  ASSERT_TRUE(WriteCrosswordFile(longName, *Crossword(), {7, 7}).done());
  const QByteArray old = FileBytes(longName);

  const struct {
    const char* name;
    QString target;
  } cases[] = {
      {"folder missing", path("no/such/folder/x.crs")},
      {"target is a folder", m_dir.path()},
      {"no name", QString()},
      {"temporary file impossible", longName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FileResult result = WriteCrosswordFile(c.target, *OtherCrossword(), {9, 9});
    EXPECT_EQ(result.status, FileStatus::Failed);
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("Не удалось"))) << result.message.toStdString();
  }
  EXPECT_EQ(FileBytes(longName), old);
}

// The last-crossword file lives under XDG_DATA_HOME, which points to a
// temporary folder for these tests.
class LastCrosswordTest : public CrosswordFileTest {
 protected:
  void SetUp() override {
    qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
    QCoreApplication::setApplicationName("zoreslov");
  }
  void TearDown() override { qunsetenv("XDG_DATA_HOME"); }
};

TEST_F(LastCrosswordTest, LivesInTheApplicationDataFolderWhichIsCreated) {
  const QString expected = m_dir.filePath("zoreslov/temp.crs");
  EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("zoreslov")));
  EXPECT_EQ(LastCrosswordPath(), expected);
  EXPECT_TRUE(QFileInfo(m_dir.filePath("zoreslov")).isDir());
  EXPECT_FALSE(LastCrosswordExists());

  ASSERT_TRUE(SaveLastCrossword(*Crossword(), {169, 79}).done());
  EXPECT_TRUE(LastCrosswordExists());
  ASSERT_TRUE(SaveLastCrossword(*OtherCrossword(), {129, 79}).done());
  EXPECT_EQ(FileBytes(expected).toStdString(), ComposeCrosswordFile(*OtherCrossword(), {129, 79}));
}

TEST_F(LastCrosswordTest, NoUsableFolderMeansNoPathAndAFailedSave) {
  // A file where the data folder would have to be.
  WriteBytes(m_dir.filePath("zoreslov"), "not a folder");
  EXPECT_TRUE(LastCrosswordPath().isEmpty());
  EXPECT_FALSE(LastCrosswordExists());
  const FileResult result = SaveLastCrossword(*Crossword(), {1, 1});
  EXPECT_EQ(result.status, FileStatus::Failed);
  EXPECT_FALSE(result.message.isEmpty());
}

TEST_F(LastCrosswordTest, ReopeningKeepsTheEnteredLettersAndABadFileChangesNothing) {
  auto saved = OtherCrossword();
  saved->EnteredLetters[5] = "Q";
  saved->EnteredLetters[6] = " ";
  ASSERT_TRUE(SaveLastCrossword(*saved, {129, 79}).done());

  // Read: the file's crossword with the letters the solver had entered.
  auto state = Crossword();
  state->EnteredLetters[2999] = "Q";
  PictureSize size{601, 480};
  ASSERT_EQ(ReadCrosswordForSolving(LastCrosswordPath(), *state, size).status, FileStatus::Done);
  EXPECT_EQ(size, (PictureSize{129, 79}));
  EXPECT_EQ(state->SlotCount, 2);
  EXPECT_EQ(state->Slots[0].Word, saved->Slots[0].Word);
  for (int c = 0; c < kStoredCells; ++c) ASSERT_EQ(state->EnteredLetters[c], saved->EnteredLetters[c]) << c;

  // Not found, refused, or a file with no word: nothing changes, and the
  // message says which file.
  const QString bad = path("bad.crs");
  WriteBytes(bad, "1\r\n1\r\n20\r\n1\r\n");
  const QString empty = path("empty.crs");
  WriteBytes(empty, "601\r\n480\r\n2\r\n0\r\n");
  const std::pair<QString, FileStatus> cases[] = {
      {path("gone.crs"), FileStatus::NotFound}, {bad, FileStatus::Refused}, {empty, FileStatus::Refused}};
  for (const auto& [file, status] : cases) {
    state = Crossword();
    size = {601, 480};
    const FileResult result = ReadCrosswordForSolving(file, *state, size);
    EXPECT_EQ(result.status, status) << file.toStdString();
    EXPECT_TRUE(result.message.contains(QFileInfo(file).fileName())) << result.message.toStdString();
    EXPECT_EQ(size, (PictureSize{601, 480}));
    EXPECT_TRUE(WholeStatesEqual(*state, *Crossword())) << file.toStdString();
  }
  EXPECT_EQ(ReadCrosswordForSolving(path("gone.crs"), *state, size).message,
            QStringLiteral("Файл кроссворда «%1» не существует.").arg(QDir::toNativeSeparators(path("gone.crs"))));
}

}  // namespace
}  // namespace zoreslov
