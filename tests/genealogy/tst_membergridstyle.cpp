/*
 * Checks what the member grid style adds to a grid filled from the member query. It covers
 * row-header colours for deceased members by sex, a check box in the 去世 column, a magenta mark on
 * the 我 row, and photo cells that load a file from the photo folder or fall back to the stored
 * portrait. Each test fills its own TempDatabase through the fixture's addMember and then reads
 * item roles from the model, either through a GridView or a bare GridModel.
 */
#include "support/gridfixture.h"

#include "genealogy/membergridstyle.h"
#include "shell/grid/gridview.h"

#include <QImage>
#include <QTemporaryDir>

using namespace tessaly;
using namespace tessaly::genealogy;
using namespace tessaly::test;

namespace {

// Only the style is set, so every other option keeps its default.
GridOptions memberGrid()
{
    GridOptions options;
    options.style = memberGridStyle();
    return options;
}

} // namespace

class TestMemberGridStyle : public QObject
{
    Q_OBJECT

private slots:
    void deceasedRowNumberCellBySex()
    {
        TempDatabase data;
        // The rows checked below are, in order, this deceased woman, the deceased man and the
        // living man.
        QVERIFY(addMember(data.db, {QStringLiteral("王奶奶"), QStringLiteral("女"), true}));
        QVERIFY(addMember(data.db, {QStringLiteral("王爷爷"), QStringLiteral("男"), true}));
        QVERIFY(addMember(data.db, {QStringLiteral("王小明"), QStringLiteral("男"), false}));
        GridView view;
        QVERIFY(view.fillGrid(data.db, kMembersSql, {}, memberGrid()));
        const QAbstractItemModel& m = *view.model();
        const auto cell = [&](int row) {
            return colourOf(m.headerData(row, Qt::Vertical, Qt::BackgroundRole));
        };
        // Only deceased rows get a row-number background, and its colour depends on sex; the
        // living row gives an invalid QColor.
        QCOMPARE(cell(0), QColor(0, 224, 128));
        QCOMPARE(cell(1), QColor(255, 255, 0));
        QCOMPARE(cell(2), QColor());
        const int deceased = view.gridModel()->columnOf(QStringLiteral("去世"));
        // 去世 shows as a check state and carries no text.
        QCOMPARE(m.index(0, deceased).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(m.index(2, deceased).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(text(m, 0, deceased), QString());
    }

    void selfRowIsMagenta()
    {
        TempDatabase data;
        // The 称呼 value 我 marks the self row; the second member has no 称呼 given.
        QVERIFY(addMember(
            data.db, {QStringLiteral("甲"), QStringLiteral("男"), false, QStringLiteral("我")}));
        QVERIFY(addMember(data.db, {QStringLiteral("乙"), QStringLiteral("女")}));
        GridModel model;
        QVERIFY(model.fill(data.db, kMembersSql, {}, memberGrid()));
        const int call = model.columnOf(QStringLiteral("称呼"));
        // Only the 我 row's 称呼 cell and row header turn magenta. Its 姓名 cell and the other row stay
        // uncoloured.
        QCOMPARE(foreground(model, 0, call), QColor(255, 0, 255));
        QCOMPARE(colourOf(model.headerData(0, Qt::Vertical, Qt::ForegroundRole)),
                 QColor(255, 0, 255));
        QCOMPARE(foreground(model, 0, model.columnOf(QStringLiteral("姓名"))), QColor());
        QCOMPARE(foreground(model, 1, call), QColor());
        QCOMPARE(horizontal(model, 0, call), int(Qt::AlignHCenter));
    }

    void pictures()
    {
        TempDatabase data;
        QTemporaryDir photos;
        // Decoding scales the 600 x 400 image into the bounded size. At 256/600 the height becomes
        // 400 x 256 / 600 = 170.67, kept as 170.
        QImage(600, 400, QImage::Format_RGB32).save(photos.filePath(QStringLiteral("a.png")));
        QVERIFY(addMember(data.db, {QStringLiteral("有照片"), QStringLiteral("男"), false,
                                    QStringLiteral("儿子"), QStringLiteral("a.png")}));
        // The file is missing, so the cell falls back to the 40 x 50 red portrait bytes, shown at
        // their own size.
        QVERIFY(addMember(data.db, {QStringLiteral("有头像"), QStringLiteral("女"), false,
                                    QStringLiteral("女儿"), QStringLiteral("missing.png"),
                                    pngBytes(QSize(40, 50), Qt::red)}));
        // With neither file nor portrait the cell has no decoration at all.
        QVERIFY(addMember(data.db, {QStringLiteral("都没有"), QStringLiteral("女"), false,
                                    QStringLiteral("女儿"), QStringLiteral("missing.png")}));
        GridView view;
        GridOptions options = memberGrid();
        options.photoFolder = photos.path();
        QVERIFY(view.fillGrid(data.db, kMembersSql, {}, options));
        const QAbstractItemModel& m = *view.model();
        const int photo = view.gridModel()->columnOf(QStringLiteral("相 片"));
        QCOMPARE(view.gridModel()->kind(photo), ColumnKind::Picture);
        const QPixmap file = m.index(0, photo).data(Qt::DecorationRole).value<QPixmap>();
        QCOMPARE(file.size(), QSize(256, 170)); // decoded into the bounded size
        const QPixmap portrait = m.index(1, photo).data(Qt::DecorationRole).value<QPixmap>();
        QCOMPARE(portrait.size(), QSize(40, 50));
        QCOMPARE(portrait.toImage().pixelColor(5, 5), QColor(Qt::red));
        QVERIFY(!m.index(2, photo).data(Qt::DecorationRole).isValid());
        QCOMPARE(text(m, 0, photo), QString());
        QCOMPARE(view.rowHeight(0), 80);

        // Outside a member list there is no portrait to fall back on.
        const QVariant withPortrait = view.gridModel()->rawValue(1, QStringLiteral("记录顺序"));
        // The query binds row 1's 记录顺序, the member who has a portrait. Without the style the
        // missing file then yields nothing, although that member's portrait exists.
        options.style.reset();
        QVERIFY(view.fillGrid(data.db,
                              QStringLiteral("select ? as 记录顺序, 'missing.png' as "
                                             "[相 片], 'x' as 姓名"),
                              {withPortrait}, options));
        // Column 1 is [相 片], still taken as a picture column without the member style.
        QCOMPARE(view.gridModel()->kind(1), ColumnKind::Picture);
        QVERIFY(!view.model()->index(0, 1).data(Qt::DecorationRole).isValid());
    }
};

// Uses QTEST_MAIN rather than the GUI-less variant because the tests create QPixmaps, which need a
// QGuiApplication.
QTEST_MAIN(TestMemberGridStyle)
#include "tst_membergridstyle.moc"
