/*
 * A modal dialog that gives members their portraits, one member at a time, from the list that
 * photoMembers reads. The picture box is filled from a chosen file, a camera capture or the stored
 * portrait. savePortrait stores what the box shows as PNG and removePortrait clears the stored
 * portrait; both then read the store back to check the result. Navigation goes through moveTo,
 * which clamps the position and then calls showCurrent and updateMoveButtons. m_connected, set
 * only by connectCamera, decides whether the shoot button captures an image or opens a file.
 */
#include "genealogy/photowindow.h"

#include "genealogy/cameradevices.h"
#include "genealogy/photoview.h"
#include "genealogy/portraits.h"
#include "shell/appcontext.h"
#include "shell/prompter.h"
#include "shell/waitcursor.h"
#include "store/database.h"
#include "store/dbsettings.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tessaly::genealogy {

namespace {

const QString kNoCameraText =
    QStringLiteral("\r\n\r\n\r\n系统检测不到摄像头\r\n\r\n\r\n点击重新检测");

QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With auto-default off, pressing Enter in the dialog does not click whichever button has the
    // focus.
    b->setAutoDefault(false);
    return b;
}

} // namespace

PhotoWindow::PhotoWindow(AppContext& context, CameraDevices& cameras, PhotoWindowRequest request,
                         QWidget* parent)
    : QDialog(parent), m_context(context), m_cameras(cameras), m_request(std::move(request))
{
    setObjectName(QStringLiteral("照相窗口"));
    setModal(true);
    setMinimumSize(kMinimumSize);
    // Members are read before the chooser is filled in the same order, so a combo index equals a
    // position in m_members.
    m_members = photoMembers(context.db, m_request.condition, m_request.order);
    buildControls();
    buildMenu();
    for (const PhotoMember& member : m_members)
        m_chooser->addItem(photoChooserText(member));
    // listCameras must run after buildMenu, which creates the camera items it renames, and before
    // reconnect, which reads their checked state.
    listCameras();
    reconnect();
    // In single-member mode the first and previous buttons are reused to choose a file and remove
    // the photo, as the lambdas in buildControls check.
    if (m_request.singleMember) {
        m_chooser->setEnabled(false);
        m_next->hide();
        m_last->hide();
        m_first->setText(QStringLiteral("选择文件"));
        m_previous->setText(QStringLiteral("删除相片"));
    }
    // A negative start row becomes 0, and moveTo clamps the upper end.
    moveTo(qMax(0, m_request.startRow));
    resize(760, 480);
}

void PhotoWindow::open(AppContext& context, PhotoWindowRequest request, QWidget* parent)
{
    // The cameras live on this stack frame and outlast the dialog, because exec blocks until the
    // dialog closes.
    const std::unique_ptr<CameraDevices> cameras = systemCameras();
    PhotoWindow window(context, *cameras, std::move(request), parent);
    window.exec();
}

void PhotoWindow::buildControls()
{
    m_preview = new QWidget(this);
    m_preview->setObjectName(QStringLiteral("视频设备1"));
    m_noCamera = new QLabel(kNoCameraText, m_preview);
    m_noCamera->setObjectName(QStringLiteral("标签2"));
    m_noCamera->setAlignment(Qt::AlignCenter);
    m_noCamera->installEventFilter(this);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("图片框"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(120, 150);
    m_picture->setFrameShape(QFrame::Box);
    m_picture->installEventFilter(this);
    m_preview->installEventFilter(this);
    auto* halves = new QWidget(this);
    auto* halvesLayout = new QHBoxLayout(halves);
    halvesLayout->setContentsMargins(0, 0, 0, 0);
    halvesLayout->addWidget(m_preview, 1);
    halvesLayout->addWidget(m_picture, 1);
    auto* previewLayout = new QVBoxLayout(m_preview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(m_noCamera);

    auto* controls = new QWidget(this);
    m_chooser = new QComboBox(controls);
    m_chooser->setObjectName(QStringLiteral("组合框1"));
    m_shoot = button(QStringLiteral("选择文件"), QStringLiteral("按钮_拍照"), controls);
    m_save = button(QStringLiteral("保存"), QStringLiteral("保存"), controls);
    m_first = button(QStringLiteral("第一位"), QStringLiteral("第一位"), controls);
    m_previous = button(QStringLiteral("上一位"), QStringLiteral("上一位"), controls);
    m_next = button(QStringLiteral("下一位"), QStringLiteral("下一位"), controls);
    m_last = button(QStringLiteral("最后一位"), QStringLiteral("最后一位"), controls);
    auto* row = new QHBoxLayout(controls);
    row->addWidget(m_chooser, 1);
    for (QPushButton* b : {m_shoot, m_save, m_first, m_previous, m_next, m_last})
        row->addWidget(b);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("分隔条1"));
    m_splitter->addWidget(halves);
    m_splitter->addWidget(controls);
    // Extra height goes to the two picture halves; the control row keeps its height.
    m_splitter->setStretchFactor(0, 1);
    auto* status = new QStatusBar(this);
    for (int i = 0; i < 3; ++i) {
        m_panes[i] = new QLabel(status);
        m_panes[i]->setObjectName(QStringLiteral("状态%1").arg(i));
        // The third pane, which shows the photo path, takes the spare width.
        status->addWidget(m_panes[i], i == 2 ? 1 : 0);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter, 1);
    layout->addWidget(status);

    // activated passes the chosen combo index, which is the member's position.
    connect(m_chooser, &QComboBox::activated, this, &PhotoWindow::moveTo);
    connect(m_shoot, &QPushButton::clicked, this, &PhotoWindow::takePhoto);
    connect(m_save, &QPushButton::clicked, this, &PhotoWindow::savePortrait);
    connect(m_first, &QPushButton::clicked, this, [this] {
        if (m_request.singleMember)
            return chooseFile();
        moveTo(0);
    });
    connect(m_previous, &QPushButton::clicked, this, [this] {
        if (m_request.singleMember)
            return removePortrait();
        moveTo(m_position - 1);
    });
    // moveTo clamps, so presses past either end stay at that end.
    connect(m_next, &QPushButton::clicked, this, [this] { moveTo(m_position + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { moveTo(count() - 1); });
}

void PhotoWindow::buildMenu()
{
    m_menu = new QMenu(QStringLiteral("操作"), this);
    m_menu->setObjectName(QStringLiteral("菜单_操作"));
    QAction* choose = m_menu->addAction(QStringLiteral("01.选择相片"));
    choose->setObjectName(QStringLiteral("选择相片"));
    connect(choose, &QAction::triggered, this, &PhotoWindow::chooseFile);
    QAction* remove = m_menu->addAction(QStringLiteral("02.删除相片"));
    remove->setObjectName(QStringLiteral("删除相片"));
    connect(remove, &QAction::triggered, this, &PhotoWindow::removePortrait);
    m_cameraSeparator = m_menu->addSeparator();
    m_cameraSeparator->setVisible(false);
    // One hidden, checkable item for each possible device, numbered from 03 after the two fixed
    // items. The first starts checked so that reconnect tries device 0.
    for (int i = 0; i < CameraDevices::kMaxDevices; ++i) {
        QAction* item = m_menu->addAction(QStringLiteral("0%1.").arg(i + 3));
        item->setObjectName(QStringLiteral("摄像头%1").arg(i + 1));
        item->setCheckable(true);
        item->setChecked(i == 0);
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, i] { chooseCamera(i); });
        m_cameraItems << item;
    }
}

void PhotoWindow::listCameras()
{
    const QStringList names = m_cameras.names();
    for (int i = 0; i < CameraDevices::kMaxDevices && i < names.size(); ++i) {
        // An empty name for the first device is shown as the no-camera text; empty names of other
        // devices stay empty.
        const QString name =
            names.at(i).isEmpty() && i == 0 ? QStringLiteral("无摄像头") : names.at(i);
        m_cameraItems.at(i)->setText(QStringLiteral("0%1.").arg(i + 3) + name);
        m_cameraItems.at(i)->setVisible(true);
        m_cameraSeparator->setVisible(true);
    }
}

bool PhotoWindow::connectCamera(int index)
{
    // An index past the listed names fails without calling connectDevice. The no-camera label and
    // the shoot button's text both follow the result.
    m_connected = index < m_cameras.names().size() && m_cameras.connectDevice(index, m_preview);
    m_noCamera->setVisible(!m_connected);
    m_shoot->setText(m_connected ? QStringLiteral("拍照") : QStringLiteral("选择文件"));
    return m_connected;
}

void PhotoWindow::chooseCamera(int index)
{
    connectCamera(index);
    // Exactly the chosen item ends up checked, even when its connection failed.
    for (int i = 0; i < m_cameraItems.size(); ++i)
        m_cameraItems.at(i)->setChecked(i == index);
}

void PhotoWindow::reconnect()
{
    // The wait cursor is held for the connection attempt and restored when wait goes out of scope.
    const WaitCursor wait;
    // Only the first two camera items are checked; with neither checked, index 2 is tried, which
    // connects only when at least three names are listed.
    int index = 2;
    for (int i = 0; i < 2; ++i) {
        if (m_cameraItems.at(i)->isChecked()) {
            index = i;
            break;
        }
    }
    connectCamera(index);
}

const PhotoMember* PhotoWindow::current() const
{
    return m_position >= 0 && m_position < count() ? &m_members.at(m_position) : nullptr;
}

QString PhotoWindow::chooserText() const
{
    const PhotoMember* member = current();
    return member ? photoChooserText(*member) : QString();
}

void PhotoWindow::moveTo(int row)
{
    // Clamped to 0 through count minus 1. With no members the position becomes 0 and current
    // returns null.
    m_position = qBound(0, row, qMax(0, count() - 1));
    showCurrent();
    updateMoveButtons();
}

void PhotoWindow::updateMoveButtons()
{
    if (m_request.singleMember)
        return;
    // At an end the two buttons toward it are off; elsewhere all four are on.
    const bool atFirst = m_position == 0;
    // Uses >=, so a single member or an empty list counts as being at the last.
    const bool atLast = m_position >= count() - 1;
    m_first->setEnabled(!atFirst);
    m_previous->setEnabled(!atFirst);
    m_next->setEnabled(!atLast);
    m_last->setEnabled(!atLast);
}

void PhotoWindow::showCurrent()
{
    const PhotoMember* member = current();
    // Index -1 clears the combo's shown item when there is no member.
    m_chooser->setCurrentIndex(member ? m_position : -1);
    setWindowTitle(QStringLiteral("人员照相:") + chooserText());
    m_picture->clear();
    // The flag is reset before loading, so it stays false for a member without a stored portrait,
    // which blocks both save and remove.
    m_hasPicture = false;
    if (!member) {
        m_panes[0]->clear();
        m_panes[1]->setText(QStringLiteral("第0人共0人"));
        return;
    }
    QPixmap portrait;
    if (portrait.loadFromData(storedPortrait(m_context.db, member->code, member->number))) {
        showScaled(m_picture, portrait);
        m_hasPicture = true;
    }
    m_panes[0]->setText(member->code + QLatin1Char('.') + member->number);
    m_panes[1]->setText(QStringLiteral("第%1人共%2人").arg(m_position + 1).arg(count()));
    m_panes[2]->setText(member->photo);
    // The shown callback runs on every move, including the first one made from the constructor.
    if (m_request.shown)
        m_request.shown(*member);
}

void PhotoWindow::chooseFile()
{
    const PhotoMember* member = current();
    if (!member)
        return;
    const QString path = m_context.prompter.openFile(
        QStringLiteral("请选择") + chooserText() + QStringLiteral("（") + member->code +
            QLatin1Char('.') + member->number + QStringLiteral("）的相片文件..."),
        member->photo,
        QStringLiteral("图片文件(*.bmp,*.jpg,*.gif) (*.bmp *.jpg *.gif *.png *.BMP *.JPG *.GIF "
                       "*.PNG);;所有文件(*.*) (*)"));
    if (!path.isEmpty())
        takeFile(path);
}

void PhotoWindow::takeFile(const QString& path)
{
    PhotoMember* member = m_position < count() ? &m_members[m_position] : nullptr;
    if (!member)
        return;
    // Decoding comes first, so a file that cannot be loaded shows an error and changes nothing.
    const QPixmap image = loadPicture(path);
    if (image.isNull())
        return m_context.prompter.error(defaultCaption(), unreadablePictureMessage(path));
    showScaled(m_picture, image);
    m_hasPicture = true;
    QString shown = path;
    // An empty photo-folder setting makes copyIntoPhotoFolder return a result that is not ok and
    // has no message. Nothing is then saved, no warning appears, and the original path is shown.
    const QString folder =
        textSetting(m_context.db, settingkeys::photoFolder, SettingAccess::Read, QString());
    const PhotoCopy copy = copyIntoPhotoFolder(folder, path, member->code, member->number);
    // The member's path changes only when both the copy and the database update succeed; a failed
    // update alone gives no message.
    if (copy.ok && savePhotoPath(m_context.db, member->code, member->number, copy.path)) {
        member->photo = copy.path;
        shown = copy.path;
    } else if (!copy.message.isEmpty()) {
        // The picture stays shown and can still be saved as the portrait.
        m_context.prompter.warning(defaultCaption(), copy.message);
    }
    m_panes[2]->setText(shown);
    // photoChosen receives the copy's path when it was stored, else the chosen file's path.
    if (m_request.photoChosen)
        m_request.photoChosen(shown);
}

QByteArray PhotoWindow::pictureBoxImage() const
{
    // What the box shows, at the box's size.
    const QImage image = m_picture->grab().toImage();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG bytes of the box as grabbed, including its frame and any empty space around the centred
    // picture.
    image.save(&buffer, "PNG");
    return png;
}

void PhotoWindow::savePortrait()
{
    const PhotoMember* member = current();
    if (!member || !m_hasPicture)
        return m_context.prompter.information(defaultCaption(),
                                              QStringLiteral("请选择") + chooserText() +
                                                  QStringLiteral("的相片文件或拍照。"));
    // Success is judged by reading the portrait back, because the result of saveStoredPortrait is
    // not used; any non-empty stored value counts.
    saveStoredPortrait(m_context.db, member->code, member->number, pictureBoxImage());
    if (storedPortrait(m_context.db, member->code, member->number).isEmpty())
        return m_context.prompter.error(defaultCaption(),
                                        chooserText() + QStringLiteral("相片保存失败！"));
    m_context.prompter.information(defaultCaption(),
                                   chooserText() + QStringLiteral("相片保存成功！"));
    if (m_request.portraitChanged)
        m_request.portraitChanged(*member);
}

void PhotoWindow::removePortrait()
{
    const PhotoMember* member = current();
    // With no member or an empty box, nothing happens and no message is shown.
    if (!member || !m_hasPicture)
        return;
    if (!m_context.prompter.confirm(defaultCaption(), QStringLiteral("您确定要删除") +
                                                          chooserText() +
                                                          QStringLiteral("的相片吗？")))
        return;
    // Empty bytes stand for no portrait, so a non-empty read-back means the removal did not take.
    saveStoredPortrait(m_context.db, member->code, member->number, QByteArray());
    if (!storedPortrait(m_context.db, member->code, member->number).isEmpty())
        return m_context.prompter.error(defaultCaption(),
                                        chooserText() + QStringLiteral("相片删除失败！"));
    m_picture->clear();
    m_hasPicture = false;
    m_context.prompter.information(defaultCaption(),
                                   chooserText() + QStringLiteral("相片删除成功！"));
    if (m_request.portraitChanged)
        m_request.portraitChanged(*member);
}

void PhotoWindow::takePhoto()
{
    // Without a connected camera the shoot button chooses a file, matching the text connectCamera
    // gave it.
    if (!m_connected)
        return chooseFile();
    // The image arrives through the callback. It is scaled to the preview's size first, then again
    // into the picture box.
    m_cameras.capture([this](const QImage& image) {
        if (image.isNull())
            return;
        showScaled(m_picture,
                   QPixmap::fromImage(image.scaled(m_preview->size(), Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation)));
        m_hasPicture = true;
        // Saving asks first. Declining leaves the capture shown with m_hasPicture set, so the save
        // button can still store it.
        if (m_context.prompter.confirm(
                defaultCaption(), chooserText() + QStringLiteral("的相片拍照成功！请问是否保存？")))
            savePortrait();
    });
}

bool PhotoWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A context menu on any of the three watched widgets opens the same operations menu at the
    // pointer.
    if (event->type() == QEvent::ContextMenu) {
        m_menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    // Clicking the no-camera label retries the connection with the checked camera.
    if (watched == m_noCamera && event->type() == QEvent::MouseButtonRelease) {
        reconnect();
        return true;
    }
    // Double-clicking the picture box opens the file chooser, in either mode.
    if (watched == m_picture && event->type() == QEvent::MouseButtonDblClick) {
        chooseFile();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tessaly::genealogy
