#pragma once

#include "genealogy/photocopies.h"

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;

namespace tessaly {
struct AppContext;
}

namespace tessaly::genealogy {

class CameraDevices;

// What the photo window works on and whom it keeps in step.
struct PhotoWindowRequest
{
    Condition condition = Condition::all();
    QString order = QStringLiteral("父编号,编号");
    int startRow = 0;
    // Single-member mode (from the member window): only this member.
    bool singleMember = false;
    // The member now shown, for the lists that follow the window.
    std::function<void(const PhotoMember&)> shown;
    // A chosen file's path (the copy's when one was made), for the member window.
    std::function<void(const QString&)> photoChosen;
    // The portrait was stored or removed.
    std::function<void(const PhotoMember&)> portraitChanged;
};

// "人员照相": steps through members, shows each one's stored portrait, and sets
// a new one from a picture file or a camera, or removes it.
class PhotoWindow : public QDialog
{
    Q_OBJECT

public:
    PhotoWindow(AppContext& context, CameraDevices& cameras, PhotoWindowRequest request,
                QWidget* parent = nullptr);

    static constexpr QSize kMinimumSize{630, 414};

    // Opens the window modally over the system's cameras.
    static void open(AppContext& context, PhotoWindowRequest request, QWidget* parent);

    int position() const { return m_position; }
    int count() const { return int(m_members.size()); }
    const PhotoMember* current() const;
    QLabel* picture() const { return m_picture; }
    QMenu* operations() const { return m_menu; }
    bool cameraConnected() const { return m_connected; }

    void moveTo(int row);
    void chooseFile();
    // Takes the given file as if chosen in the dialog.
    void takeFile(const QString& path);
    void savePortrait();
    void removePortrait();
    void takePhoto();
    void chooseCamera(int index);
    void reconnect();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void listCameras();
    bool connectCamera(int index);
    void showCurrent();
    void updateMoveButtons();
    QString chooserText() const;
    QByteArray pictureBoxImage() const;

    AppContext& m_context;
    CameraDevices& m_cameras;
    PhotoWindowRequest m_request;
    QList<PhotoMember> m_members;
    int m_position = 0;
    bool m_connected = false;
    bool m_hasPicture = false;

    QWidget* m_preview = nullptr;
    QLabel* m_noCamera = nullptr;
    QLabel* m_picture = nullptr;
    QSplitter* m_splitter = nullptr;
    QComboBox* m_chooser = nullptr;
    QPushButton* m_shoot = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
    QLabel* m_panes[3] = {};
    QMenu* m_menu = nullptr;
    QAction* m_cameraSeparator = nullptr;
    QList<QAction*> m_cameraItems;
};

} // namespace tessaly::genealogy
