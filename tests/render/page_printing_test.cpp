#include "render/page_printing.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "render/printed_page.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov::testing {
namespace {

struct TargetCase {
  QSize page, printable, expected;
};

class PrintTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(PrintTarget, KeepsTheShapeAtTheTopLeft) {
  const TargetCase& c = GetParam();
  EXPECT_EQ(PrintTargetRect(c.page, c.printable), QRect(QPoint(0, 0), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrintTarget,
    ::testing::Values(TargetCase{{498, 1270}, {4760, 6814}, {2671, 6814}},  // 2 : 5 fills the height
                      TargetCase{{1618, 220}, {4760, 6814}, {4760, 647}},   // a wide page fills the width
                      TargetCase{{100, 200}, {50, 100}, {50, 100}},         // same shape
                      TargetCase{{1992, 5080}, {9921, 14031}, {5501, 14031}}));

class PageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    auto state = MakeCrossword({{"ПРОГУЛ", 5, 3, true, "неявка"}, {"ПАРОХОД", 5, 3, false, "судно"}});
    m_page = ComposeCrosswordPage(*state, 0, {"x"}, 2);
  }
  QTemporaryDir m_dir;
  QImage m_page;
};

TEST_F(PageFile, SavedAsAOnePagePdf) {
  const QString path = m_dir.filePath("page.pdf");
  const PrintResult result = SavePageAsPdf(m_page, path);
  ASSERT_EQ(result.status, PrintStatus::Printed) << result.message.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray pdf = file.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page\\b")), 1);
}

TEST_F(PageFile, UnwritableFileIsReportedNotPrinted) {
  const QString path = m_dir.filePath("missing/folder/page.pdf");
  const PrintResult result = SavePageAsPdf(m_page, path);
  EXPECT_EQ(result.status, PrintStatus::Failed);
  EXPECT_TRUE(result.message.contains(path)) << result.message.toStdString();
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PageFile, EmptyPageIsNotPrinted) {
  EXPECT_EQ(SavePageAsPdf(QImage(), m_dir.filePath("empty.pdf")).status, PrintStatus::Failed);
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
