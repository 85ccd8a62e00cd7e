#include "render/page_printing.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/clue_text.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov::testing {
namespace {

class PageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_state = MakeCrossword({{"ПРОГУЛ", 5, 3, true, "неявка"}, {"ПАРОХОД", 5, 3, false, "судно"}});
    ComposeClueLines(*m_state);
    m_page = PageContent{m_state.get(), 0, true, ComposePrintList(*m_state)};
  }
  int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = file.readAll();
    if (!pdf.startsWith("%PDF-")) return -1;
    return int(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page\\b")));
  }
  QTemporaryDir m_dir;
  std::unique_ptr<CrosswordState> m_state;
  PageContent m_page;
};

TEST_F(PageFile, SavedAsAOnePagePdf) {
  const QString path = m_dir.filePath("page.pdf");
  const PrintResult result = SavePageAsPdf(m_page, path);
  ASSERT_EQ(result.status, PrintStatus::Printed) << result.message.toStdString();
  EXPECT_EQ(PdfPages(path), 1);
}

TEST_F(PageFile, CluesBeyondThePageGoOnASecondPage) {
  for (int i = 0; i < 40; ++i) m_page.printList.push_back("x");
  const QString path = m_dir.filePath("long.pdf");
  ASSERT_EQ(SavePageAsPdf(m_page, path).status, PrintStatus::Printed);
  EXPECT_EQ(PdfPages(path), 2);
}

TEST_F(PageFile, UnwritableFileIsReportedNotPrinted) {
  const QString path = m_dir.filePath("missing/folder/page.pdf");
  const PrintResult result = SavePageAsPdf(m_page, path);
  EXPECT_EQ(result.status, PrintStatus::Failed);
  EXPECT_TRUE(result.message.contains(path)) << result.message.toStdString();
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PageFile, NoCrosswordIsNotPrinted) {
  EXPECT_EQ(SavePageAsPdf(PageContent{}, m_dir.filePath("empty.pdf")).status, PrintStatus::Failed);
}

// The test runs with CUPS_SERVER pointing at a socket that does not exist, so
// the system has no printer at all.
TEST_F(PageFile, NoPrinterIsReportedNotPrinted) {
  const PrintResult result = PrintPage(m_page);
  EXPECT_EQ(result.status, PrintStatus::NoPrinter);
  EXPECT_FALSE(result.message.isEmpty());
}

}  // namespace
}  // namespace zoreslov::testing
