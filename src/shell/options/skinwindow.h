#pragma once

#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QSlider;

namespace tessaly {

struct AppContext;

// "皮肤设置>参数调整": the skin, its hue, saturation and brightness, the menu
// transparency and the shadow option. Every change is stored at once and
// applied to the whole program.
class SkinWindow : public QDialog
{
    Q_OBJECT

public:
    explicit SkinWindow(AppContext& context, QWidget* parent = nullptr);

    void chooseSkin(int skinId);
    void setShadow(bool on);
    // Double click on "色调:", "饱和度:" or "亮度:": back to no shift.
    void resetShift(QSlider* slider);

    QComboBox* skinBox() const { return m_skins; }
    QSlider* opacitySlider() const { return m_opacity; }
    QSlider* hueSlider() const { return m_hue; }
    QSlider* saturationSlider() const { return m_saturation; }
    QSlider* brightnessSlider() const { return m_brightness; }
    QCheckBox* shadowBox() const { return m_shadow; }
    const QList<QSlider*>& shadowSliders() const { return m_shadowSliders; }
    QMenu* testMenu() const { return m_testMenu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* buildMenuGroup();
    QGroupBox* buildShiftGroup();
    QGroupBox* buildShadowGroup();
    QSlider* slider(const QString& name, int maximum, int value);
    // Writes a slider's value when it is let go, or at once for keys and clicks.
    void whenSet(QSlider* slider, std::function<void(int)> store);
    void applyStored();
    void enableGroups();

    AppContext& m_context;
    QComboBox* m_skins = nullptr;
    QGroupBox* m_menuGroup = nullptr;
    QGroupBox* m_shiftGroup = nullptr;
    QGroupBox* m_shadowGroup = nullptr;
    QSlider* m_opacity = nullptr;
    QSlider* m_hue = nullptr;
    QSlider* m_saturation = nullptr;
    QSlider* m_brightness = nullptr;
    QLabel* m_hueLabel = nullptr;
    QLabel* m_saturationLabel = nullptr;
    QLabel* m_brightnessLabel = nullptr;
    QCheckBox* m_shadow = nullptr;
    QList<QSlider*> m_shadowSliders;
    QMenu* m_testMenu = nullptr;
};

} // namespace tessaly
