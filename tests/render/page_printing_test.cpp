/*
 * Saves a crossword page to PDF and SVG files and prints it, then checks both the returned status
 * and what the written file holds. Before each test the fixture builds a two-word crossword,
 * composes its clue lines and wraps it in a PageContent. PdfPages counts a PDF's pages by matching
 * page objects in its raw bytes. The cases are a single page, clues spilling onto a second A6
 * page, an SVG with real sizes and text, a booklet with an answer-key page, and failures for an
 * unwritable path, a missing crossword and a missing printer.
 */
#include "render/page_printing.h"

#include <QFile>
#include <QPageSize>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/clue_text.h"
#include "render/page_painter.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov::testing {
namespace {

class PageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    // Both words start at column 5, row 3 and share the letter П, the first running across and the
    // second down.
    m_state = MakeCrossword({{"ПРОГУЛ", 5, 3, true, "неявка"}, {"ПАРОХОД", 5, 3, false, "судно"}});
    // Fills in the clue text that the pages print, so the check for "судно" in the SVG depends on
    // it.
    ComposeClueLines(*m_state);
    m_page = PageContent{m_state.get(), 0, true};
  }
  // Gives -1 when the file cannot be read or lacks the PDF header, so a broken file never counts
  // as a page count.
  int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = file.readAll();
    if (!pdf.startsWith("%PDF-")) return -1;
    // Latin-1 maps every byte to one character, so binary streams cannot break the search. The \b
    // keeps "/Type /Pages" out of the count, because "s" after "Page" leaves no word boundary.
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
  std::vector<PlacedWord> words;
  // Twenty words, one per row at column 0, each with a clue long enough to need more than one
  // line.
  for (int i = 0; i < 20; ++i) words.push_back({"КОТ", 0, i, true, "Определение, которому нужна не одна строка"});
  const auto many = MakeCrossword(words);
  ComposeClueLines(*many);
  const QString path = m_dir.filePath("long.pdf");
  // A small page with 15 mm margins, so twenty such clues cannot fit on one sheet.
  const QPageLayout a6(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
  ASSERT_EQ(SavePageAsPdf(PageContent{many.get(), 0, true}, path, a6).status, PrintStatus::Printed);
  EXPECT_GE(PdfPages(path), 2);
}

// The SVG page: the paper's size in millimetres, the clues and numbers as text.
TEST_F(PageFile, SavedAsSvgWithRealSizesAndText) {
  const QString path = m_dir.filePath("page.svg");
  // The callback maps a page number to a file name; this one ignores the number and returns the
  // same path.
  const PrintResult result =
      SavePageAsSvg(PageContent{.state = m_state.get(), .kind = PrintContent::Clean}, [&](int) { return path; });
  ASSERT_EQ(result.status, PrintStatus::Printed) << result.message.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString svg = QString::fromUtf8(file.readAll());
  // Captures the width and height that the SVG root gives in millimetres.
  const QRegularExpressionMatch size = QRegularExpression(R"(width="([0-9.]+)mm" height="([0-9.]+)mm")").match(svg);
  ASSERT_TRUE(size.hasMatch()) << svg.left(400).toStdString();
  // A4 is 210 × 297 mm.
  EXPECT_NEAR(size.captured(1).toDouble(), 210, 0.05);
  EXPECT_NEAR(size.captured(2).toDouble(), 297, 0.05);
  // The heading appears between tags, so it is written as text and not as outlines.
  EXPECT_TRUE(svg.contains(QStringLiteral(">По горизонтали:<")));
  EXPECT_TRUE(svg.contains(QStringLiteral("судно")));
  EXPECT_FALSE(svg.contains(QStringLiteral("<image"))) << "nothing drawn as a raster";
}

// Three crosswords: a page each for the clean copies, one for the keys.
TEST_F(PageFile, BookletHasTheCleanCopiesThenTheKeys) {
  const std::vector<const CrosswordState*> crosswords(3, m_state.get());
  const QString path = m_dir.filePath("booklet.pdf");
  std::vector<int> told;
  // The callback records a running count after each crossword is done.
  const PrintResult result =
      SaveBookletAsPdf(crosswords, path, StandardPageLayout(), [&](int done) { told.push_back(done); });
  ASSERT_EQ(result.status, PrintStatus::Printed) << result.message.toStdString();
  // Three clean copies and one sheet holding all three keys.
  EXPECT_EQ(PdfPages(path), 4);
  EXPECT_EQ(told, std::vector<int>({1, 2, 3}));
  const PageModel keys = LayOutAnswerKeys(crosswords, 1, PrintableArea(StandardPageLayout()));
  ASSERT_EQ(keys.sheets.size(), 1u);
  ASSERT_EQ(keys.sheets[0].grids.size(), 3u);
  // The third caption names crossword 3, counting from 1.
  EXPECT_EQ(keys.sheets[0].texts[2].text, QStringLiteral("Кроссворд 3 — ответы"));
  EXPECT_TRUE(keys.sheets[0].grids[0].drawing.letters);
  // Key grids show the answers: the first square holds the П shared by both words.
  EXPECT_EQ(keys.sheets[0].grids[0].model.squares[0].entered, "П");
}

TEST_F(PageFile, UnwritableFileIsReportedNotPrinted) {
  // The folders do not exist inside the temporary directory, so the file cannot be created.
  const QString path = m_dir.filePath("missing/folder/page.pdf");
  const PrintResult result = SavePageAsPdf(m_page, path);
  EXPECT_EQ(result.status, PrintStatus::Failed);
  EXPECT_TRUE(result.message.contains(path)) << result.message.toStdString();
  // A failed save leaves no partial file behind.
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PageFile, NoCrosswordIsNotPrinted) {
  // A default PageContent has no crossword to draw.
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
