/*
 * Implements CameraDevices over Qt Multimedia. It lists the system's video inputs by description,
 * connects one of them by index into a capture session with a preview widget, and takes single
 * still images. capture needs a prior successful connectDevice; otherwise it reports an empty
 * image at once. Each capture stores one callback, which finish calls once, with the captured
 * image or with an empty image on error. systemCameras() returns a new instance behind the
 * interface.
 */
#include "genealogy/cameradevices.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace tessaly::genealogy {

namespace {

class SystemCameras final : public CameraDevices
{
public:
    QStringList names() const override
    {
        QStringList out;
        for (const QCameraDevice& device : QMediaDevices::videoInputs())
            out << device.description();
        return out;
    }

    bool connectDevice(int index, QWidget* preview) override
    {
        const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
        // An index outside the current device list fails without touching the present connection.
        if (index < 0 || index >= devices.size())
            return false;
        // Connecting again replaces both the camera and the capture object; the signal connections
        // below die with the old capture object, since it is their context.
        m_camera = std::make_unique<QCamera>(devices.at(index));
        m_capture = std::make_unique<QImageCapture>();
        // The video widget and its layout are made only on the first connection and reused
        // afterwards, because a widget can hold just one layout.
        if (!m_video) {
            m_video = new QVideoWidget(preview);
            auto* layout = new QVBoxLayout(preview);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(m_video);
        }
        m_session.setCamera(m_camera.get());
        m_session.setImageCapture(m_capture.get());
        m_session.setVideoOutput(m_video);
        QObject::connect(m_capture.get(), &QImageCapture::imageCaptured, m_capture.get(),
                         [this](int, const QImage& image) { finish(image); });
        QObject::connect(m_capture.get(), &QImageCapture::errorOccurred, m_capture.get(),
                         [this] { finish(QImage()); });
        m_camera->start();
        // start() may finish asynchronously, so a camera that is not yet active still counts as
        // connected as long as it reports no error.
        return m_camera->isActive() || m_camera->error() == QCamera::NoError;
    }

    void capture(std::function<void(const QImage&)> done) override
    {
        // When nothing is connected or the capture is not ready, done gets an empty image at once
        // and is not stored.
        if (!m_capture || !m_capture->isReadyForCapture())
            return done(QImage());
        // Only one callback waits at a time; a second capture before the first result arrives
        // replaces the first callback.
        m_done = std::move(done);
        m_capture->capture();
    }

private:
    void finish(const QImage& image)
    {
        // std::exchange clears the stored callback before calling it, so a later signal for the
        // same shot finds nothing, and a callback that starts a new capture keeps its new
        // callback.
        if (auto done = std::exchange(m_done, nullptr))
            done(image);
    }

    QMediaCaptureSession m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QImageCapture> m_capture;
    QVideoWidget* m_video = nullptr; // owned by the preview
    std::function<void(const QImage&)> m_done;
};

} // namespace

std::unique_ptr<CameraDevices> systemCameras()
{
    return std::make_unique<SystemCameras>();
}

} // namespace tessaly::genealogy
