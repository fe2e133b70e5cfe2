#pragma once

#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace tessaly::genealogy {

// The video capture devices the photo window uses: their names, a live
// preview of one, and a still of what it shows. The program uses the system's
// cameras; tests drive the window with a device of their own.
class CameraDevices
{
public:
    // The photo window offers at most this many.
    static constexpr int kMaxDevices = 3;

    virtual ~CameraDevices() = default;

    virtual QStringList names() const = 0;
    // Connects device `index` (0-based) and shows its live picture in
    // `preview`; false when it cannot.
    virtual bool connectDevice(int index, QWidget* preview) = 0;
    // The current picture of the connected device, handed over when it is
    // there (a null image when the capture failed).
    virtual void capture(std::function<void(const QImage&)> done) = 0;
};

// The cameras of this computer, through Qt Multimedia.
std::unique_ptr<CameraDevices> systemCameras();

} // namespace tessaly::genealogy
