// The program's file dialogs read Russian on a machine whose locale is not
// Russian (these tests run with LANG unset): type names, sizes and dates in
// the detail view, through the same model the dialogs use.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "tests/ui/ui_test_support.h"
#include "ui/file_dialogs.h"
#include "ui/qt_translations.h"

using namespace zoreslov;
using zoreslov::testing::PrivateDataFolder;

namespace {

// A Latin letter in the size, type or date column means an English text came through untranslated.
const QRegularExpression kLatin(QStringLiteral("[A-Za-z]"));

// A folder with a sub-folder, four word lists of 0, 3, 149 and 52850 bytes
// and a crossword file.
class FileFolder {
 public:
  // The sizes hit different wordings: 0 and 149 take "байт", 3 takes "байта", and 52850 switches
  // to kilobytes as "51,6 КБ".
  FileFolder() {
    QDir(path()).mkdir(QStringLiteral("папка"));
    write(QStringLiteral("пустой.txt"), 0);
    write(QStringLiteral("три.txt"), 3);
    write(QStringLiteral("сто.txt"), 149);
    write(QStringLiteral("большой.txt"), 52850);
    // The .crs file is what the "*.txt" name filter must hide; with the sub-folder the folder
    // holds six entries.
    write(QStringLiteral("кроссворд.crs"), 10);
  }
  QString path() const { return m_dir.path(); }

 private:
  void write(const QString& name, int size) {
    QFile file(path() + QLatin1Char('/') + name);
    // QVERIFY returns only from write, so a failed open leaves the file missing, and the row-count
    // checks in the tests then fail.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'a'));
  }
  // QTemporaryDir removes the folder and its contents when the object is destroyed, so every test
  // starts with a fresh folder.
  QTemporaryDir m_dir;
};

// Column texts of the rows under `parent`, by the name in column 0.
QHash<QString, QStringList> Rows(const QAbstractItemModel& model, const QModelIndex& parent) {
  // Keyed by the name, so if two rows shared a name, insert would keep only the later one.
  QHash<QString, QStringList> rows;
  for (int row = 0; row < model.rowCount(parent); ++row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(parent); ++column) {
      cells << model.index(row, column, parent).data().toString();
    }
    rows.insert(cells.constFirst(), cells);
  }
  return rows;
}

}  // namespace

class FileDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Installed once before all tests; with LANG unset, Qt's own texts would otherwise stay in
  // English.
  void initTestCase() { InstallQtTranslations(); }

  // The rows follow the Russian plural forms: 1, 21 and 111 take "байт", 2, 22 and 1023 take
  // "байта", 11–14 and 5–20 take "байт". From 1024 bytes the unit switches, with one decimal and a
  // comma. 52850 / 1024 = 51.61 gives "51,6 КБ". 1048575 bytes is 1023.999 KB, which is shown as
  // "1,0 МБ" and not "1024,0 КБ".
  void fileSizeWording_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << QStringLiteral("0 байт");
    QTest::newRow("1") << qint64(1) << QStringLiteral("1 байт");
    QTest::newRow("2") << qint64(2) << QStringLiteral("2 байта");
    QTest::newRow("5") << qint64(5) << QStringLiteral("5 байт");
    QTest::newRow("11") << qint64(11) << QStringLiteral("11 байт");
    QTest::newRow("12") << qint64(12) << QStringLiteral("12 байт");
    QTest::newRow("21") << qint64(21) << QStringLiteral("21 байт");
    QTest::newRow("22") << qint64(22) << QStringLiteral("22 байта");
    QTest::newRow("25") << qint64(25) << QStringLiteral("25 байт");
    QTest::newRow("111") << qint64(111) << QStringLiteral("111 байт");
    QTest::newRow("113") << qint64(113) << QStringLiteral("113 байт");
    QTest::newRow("1023") << qint64(1023) << QStringLiteral("1023 байта");
    QTest::newRow("1024") << qint64(1024) << QStringLiteral("1,0 КБ");
    QTest::newRow("52850") << qint64(52850) << QStringLiteral("51,6 КБ");
    QTest::newRow("just under 1 MiB") << qint64(1048575) << QStringLiteral("1,0 МБ");
    QTest::newRow("2.5 MiB") << qint64(2621440) << QStringLiteral("2,5 МБ");
    QTest::newRow("1.2 GiB") << qint64(1288490189) << QStringLiteral("1,2 ГБ");
    QTest::newRow("3 TiB") << qint64(3) * 1024 * 1024 * 1024 * 1024 << QStringLiteral("3,0 ТБ");
  }

  void fileSizeWording() {
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(FileSizeText(bytes), text);
  }

  void detailColumnsReadRussian() {
    FileFolder folder;
    QFileSystemModel files;
    // The proxy sits over QFileSystemModel, so source indexes must be mapped to it before they are
    // used with the view.
    RussianFileViewModel view;
    view.setSourceModel(&files);
    const QModelIndex root = view.mapFromSource(files.setRootPath(folder.path()));
    // QFileSystemModel reads the folder in the background, so the row count is polled; 6 is the
    // sub-folder plus five files.
    QTRY_COMPARE(view.rowCount(root), 6);
    QHash<QString, QStringList> rows;
    // Sizes and types arrive a little after the names.
    QTRY_VERIFY((rows = Rows(view, root)).value(QStringLiteral("большой.txt")).value(2).size() > 0 &&
                !rows.value(QStringLiteral("папка")).value(2).isEmpty());

    // Column 2 is the type and column 1 the size; a folder gets a type but no size.
    QCOMPARE(rows.value(QStringLiteral("папка")).value(2), QStringLiteral("Папка"));
    QCOMPARE(rows.value(QStringLiteral("папка")).value(1), QString());
    QCOMPARE(rows.value(QStringLiteral("пустой.txt")).value(1), QStringLiteral("0 байт"));
    QCOMPARE(rows.value(QStringLiteral("три.txt")).value(1), QStringLiteral("3 байта"));
    QCOMPARE(rows.value(QStringLiteral("сто.txt")).value(1), QStringLiteral("149 байт"));
    QCOMPARE(rows.value(QStringLiteral("большой.txt")).value(1), QStringLiteral("51,6 КБ"));
    // A date must read as day.month.year hours:minutes, for example 05.03.2024 14:07.
    const QRegularExpression date(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"));
    for (const QString& name : {QStringLiteral("пустой.txt"), QStringLiteral("три.txt"), QStringLiteral("сто.txt"),
                                QStringLiteral("большой.txt")}) {
      const QStringList cells = rows.value(name);
      for (int column = 1; column <= 3; ++column) {
        QVERIFY2(!cells.value(column).contains(kLatin), qPrintable(name + QStringLiteral(": ") + cells.value(column)));
      }
      QVERIFY2(!cells.value(2).isEmpty(), qPrintable(name));
      QVERIFY2(date.match(cells.value(3)).hasMatch(), qPrintable(name + QStringLiteral(": ") + cells.value(3)));
    }
    // The expected date is the file's own modification time in the same format, so the column must
    // show local time.
    const QDateTime modified = QFileInfo(folder.path() + QStringLiteral("/три.txt")).lastModified();
    QCOMPARE(rows.value(QStringLiteral("три.txt")).value(3), modified.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
  }

  // The dialog with the proxy still filters by the chosen name filter and
  // sorts by size (not by the size text) from its header; its columns show
  // the Russian size, type and date whole.
  void dialogFiltersAndSortsThroughTheProxy() {
    // Not the column widths the dialog remembered from an earlier run.
    PrivateDataFolder settings;
    FileFolder folder;
    // The dialog is shown without exec, so the test keeps control while the dialog lays itself out
    // and fills its view.
    QFileDialog dialog(nullptr, QStringLiteral("Выбрать список слов:"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Списки слов (*.txt)"), QStringLiteral("Все файлы (*)")});
    dialog.setDirectory(folder.path());
    UseRussianFileView(dialog);
    dialog.resize(900, 500);
    dialog.show();
    // Only the detail mode has size, type and date columns; the list mode shows names alone.
    dialog.findChild<QToolButton*>(QStringLiteral("detailModeButton"))->click();
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(tree && tree->isVisible());
    // The cast proves the tree shows the proxy and not the dialog's own model.
    QVERIFY(qobject_cast<RussianFileViewModel*>(tree->model()));
    const auto names = [tree] {
      QStringList list;
      for (int row = 0; row < tree->model()->rowCount(tree->rootIndex()); ++row) {
        list << tree->model()->index(row, 0, tree->rootIndex()).data().toString();
      }
      return list;
    };
    // Five rows are the sub-folder and the four .txt files; the first name filter hides the .crs
    // file.
    QTRY_COMPARE(names().size(), 5);
    QVERIFY(!names().contains(QStringLiteral("кроссворд.crs")));
    QTRY_COMPARE(tree->model()->index(1, 1, tree->rootIndex()).data().toString().isEmpty(), false);

    QHeaderView* header = tree->header();
    // The view keeps about the focus-frame margin plus one pixel free on each side of a cell's
    // text.
    const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
    QTRY_VERIFY(!tree->model()->index(4, 2, tree->rootIndex()).data().toString().isEmpty());
    for (int row = 1; row < 5; ++row) {
      for (int column = 1; column <= 3; ++column) {
        const QString text = tree->model()->index(row, column, tree->rootIndex()).data().toString();
        // The text plus its margins must fit in the section, so no size, type or date is cut
        // short.
        QVERIFY2(tree->fontMetrics().horizontalAdvance(text) + margins <= header->sectionSize(column), qPrintable(text));
      }
    }

    // Five pixels into section 1 is a point on the size header.
    const QPoint sizeHeader(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, sizeHeader);
    // If the header was already sorted on this column, the first click can give descending order,
    // and a second click turns it to ascending.
    if (header->sortIndicatorOrder() == Qt::DescendingOrder) {
      QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, sizeHeader);
    }
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // Sorting by the size text would order the files "0 байт", "149 байт", "3 байта", "51,6 КБ";
    // the byte order 0, 3, 149, 52850 shows the sort uses the real sizes.
    const QStringList bySize = {QStringLiteral("папка"), QStringLiteral("пустой.txt"), QStringLiteral("три.txt"),
                                QStringLiteral("сто.txt"), QStringLiteral("большой.txt")};
    QTRY_COMPARE(names(), bySize);

    // Changing the filter through the dialog must reach the proxy: the .crs file appears again.
    dialog.selectNameFilter(QStringLiteral("Все файлы (*)"));
    QTRY_VERIFY(names().contains(QStringLiteral("кроссворд.crs")));
  }
};

QTEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
