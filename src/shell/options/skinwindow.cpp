/*
 * A dialog that edits the stored skin settings and applies them to the running program as they
 * change. Each control writes its own value to the settings store through a skinsettings write
 * function and then re-applies the whole stored appearance, so the program shows what is stored,
 * not what the widgets hold. The skin combo box's index is the skin id. The menu, shift and shadow
 * controls are enabled only while a skin is chosen, and the shadow sliders also need the shadow
 * box checked. Double clicks on the shift labels reach the dialog through its event filter.
 */
#include "shell/options/skinwindow.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/options/appearance.h"
#include "shell/options/skinsettings.h"
#include "shell/options/skinthemes.h"
#include "shell/prompter.h"
#include "store/settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QVBoxLayout>

#include <functional>

namespace tessaly {

namespace {

using namespace skinsettings;

// Gives the label an object name, so it can be found by name.
QLabel* label(const QString& text, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

SkinWindow::SkinWindow(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("皮肤设置"));
    // The title is the session's product key followed by the window's own name.
    setWindowTitle(context.session.productKey + QStringLiteral("皮肤设置>参数调整"));
    const SkinSettings stored = read(context.settings);

    m_skins = new QComboBox(this);
    m_skins->setObjectName(QStringLiteral("皮肤选择"));
    m_skins->addItems(skinthemes::skinNames());
    // The combo index and the skin id coincide because item 0 is the plain look.
    m_skins->setCurrentIndex(stored.skinId);
    m_shadow = new QCheckBox(QStringLiteral("设置Aero特效"), this);
    m_shadow->setObjectName(QStringLiteral("设置Aero特效"));
    m_shadow->setChecked(stored.shadow);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("软件界面选择"), this));
    top->addWidget(m_skins, 1);
    auto* left = new QVBoxLayout;
    // The groups are built here, before the connections and enableGroups below use m_opacity and
    // the group pointers.
    left->addWidget(buildMenuGroup());
    left->addWidget(buildShiftGroup());
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_shadow);
    right->addWidget(buildShadowGroup());
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(columns, 1);

    m_testMenu = new QMenu(QStringLiteral("测试"), this);
    m_testMenu->setObjectName(QStringLiteral("测试"));
    m_testMenu->addAction(QStringLiteral("显示菜单透明度"));
    m_testMenu->addAction(QStringLiteral("选择时效果"));
    // The test menu holds a disabled entry too, so the effect on disabled items can be seen.
    m_testMenu->addAction(QStringLiteral("禁止时效果"))->setEnabled(false);
    m_testMenu->addSeparator();
    QAction* close = m_testMenu->addAction(QStringLiteral("保存设置退出"));
    close->setObjectName(QStringLiteral("保存设置退出"));
    // The last item accepts the dialog; every value is already stored by then.
    connect(close, &QAction::triggered, this, &QDialog::accept);

    // activated fires only on a user choice, not on setCurrentIndex, so setting the index inside
    // chooseSkin does not loop back here.
    connect(m_skins, &QComboBox::activated, this, &SkinWindow::chooseSkin);
    connect(m_shadow, &QCheckBox::clicked, this, &SkinWindow::setShadow);
    // When the opacity slider is let go, the test menu pops up at the cursor so the new
    // transparency shows at once.
    connect(m_opacity, &QSlider::sliderReleased, this,
            [this] { m_testMenu->popup(QCursor::pos()); });
    // Sets the initial enabled state from the stored skin and shadow option.
    enableGroups();
    resize(560, 360);
}

QSlider* SkinWindow::slider(const QString& name, int maximum, int value)
{
    auto* s = new QSlider(Qt::Horizontal, this);
    s->setObjectName(name);
    s->setRange(0, maximum);
    // The value is set before whenSet connects, so building the window stores nothing.
    s->setValue(value);
    return s;
}

void SkinWindow::whenSet(QSlider* slider, std::function<void(int)> store)
{
    // Stores the value, then re-applies everything stored, so the program shows the change at
    // once.
    const auto commit = [this, slider, store] {
        store(slider->value());
        applyStored();
    };
    connect(slider, &QSlider::sliderReleased, this, commit);
    // While dragging, valueChanged fires on every move, but only the release commits. Keys, the
    // wheel and clicks on the groove change the value with the slider up, and each such change
    // commits.
    connect(slider, &QSlider::valueChanged, this, [slider, commit] {
        if (!slider->isSliderDown())
            commit();
    });
}

QGroupBox* SkinWindow::buildMenuGroup()
{
    m_menuGroup = new QGroupBox(QStringLiteral("菜单"), this);
    m_menuGroup->setObjectName(QStringLiteral("菜单"));
    m_opacity =
        slider(QStringLiteral("透明度"), kOpacityMaximum, menuOpacityShown(m_context.settings));
    auto* form = new QFormLayout(m_menuGroup);
    form->addRow(QStringLiteral("透明度:"), m_opacity);
    whenSet(m_opacity, [this](int v) { writeMenuOpacity(m_context.settings, v); });
    return m_menuGroup;
}

QGroupBox* SkinWindow::buildShiftGroup()
{
    // Read again here because the constructor's copy is not passed in.
    const SkinSettings stored = read(m_context.settings);
    m_shiftGroup = new QGroupBox(QStringLiteral("色调,饱和度,亮度"), this);
    m_shiftGroup->setObjectName(QStringLiteral("色调,饱和度,亮度"));
    // Sliders start at 0, so each range is offset: hue −180 … 180 becomes 0 … 360, and a stored
    // −30 shows at 150. Saturation and brightness −100 … 100 become 0 … 200, with no shift at the
    // middle.
    m_hue = slider(QStringLiteral("色调"), 2 * kHueRange, stored.hue + kHueRange);
    m_saturation =
        slider(QStringLiteral("饱和度"), 2 * kShiftRange, stored.saturation + kShiftRange);
    m_brightness = slider(QStringLiteral("亮度"), 2 * kShiftRange, stored.brightness + kShiftRange);
    m_hueLabel = label(QStringLiteral("色调:"), QStringLiteral("标签_色调"), m_shiftGroup);
    m_saturationLabel =
        label(QStringLiteral("饱和度:"), QStringLiteral("标签_饱和度"), m_shiftGroup);
    m_brightnessLabel = label(QStringLiteral("亮度:"), QStringLiteral("标签_亮度"), m_shiftGroup);
    auto* form = new QFormLayout(m_shiftGroup);
    form->addRow(m_hueLabel, m_hue);
    form->addRow(m_saturationLabel, m_saturation);
    form->addRow(m_brightnessLabel, m_brightness);
    for (QLabel* l : {m_hueLabel, m_saturationLabel, m_brightnessLabel}) {
        l->setToolTip(QStringLiteral("双击恢复原样"));
        // The dialog filters the labels' events, which is how a double click reaches resetShift.
        l->installEventFilter(this);
    }
    // The offset is taken off again on write: slider position 200 stores hue 20.
    whenSet(m_hue, [this](int v) { writeHue(m_context.settings, v - kHueRange); });
    whenSet(m_saturation, [this](int v) { writeSaturation(m_context.settings, v - kShiftRange); });
    whenSet(m_brightness, [this](int v) { writeBrightness(m_context.settings, v - kShiftRange); });
    return m_shiftGroup;
}

QGroupBox* SkinWindow::buildShadowGroup()
{
    m_shadowGroup = new QGroupBox(QStringLiteral("阴影"), this);
    m_shadowGroup->setObjectName(QStringLiteral("阴影"));
    auto* form = new QFormLayout(m_shadowGroup);
    const QStringList labels{QStringLiteral("透明度:"),   QStringLiteral("阴影亮度:"),
                             QStringLiteral("阴影锐度:"), QStringLiteral("阴影大小:"),
                             QStringLiteral("红色分量:"), QStringLiteral("绿色分量:"),
                             QStringLiteral("蓝色分量:")};
    // Parameters are numbered from 1, as writeShadowParameter and shadowParameterShown take them.
    // The labels are indexed from 0, and the object names run Aero1 … Aero7.
    for (int n = 1; n <= SkinSettings::kShadowParameters; ++n) {
        QSlider* s = slider(QStringLiteral("Aero%1").arg(n), kOpacityMaximum,
                            shadowParameterShown(m_context.settings, n));
        form->addRow(labels.at(n - 1), s);
        m_shadowSliders << s;
        // n is captured by value, so each slider writes its own parameter.
        whenSet(s, [this, n](int v) { writeShadowParameter(m_context.settings, n, v); });
    }
    return m_shadowGroup;
}

void SkinWindow::applyStored()
{
    // Applies what the store holds, not the widget values, so every control goes through the same
    // path.
    applyStoredAppearance(m_context.settings);
}

void SkinWindow::enableGroups()
{
    // Index 0 is the plain look, which has none of these options.
    const bool skinned = m_skins->currentIndex() > 0;
    m_menuGroup->setEnabled(skinned);
    m_shiftGroup->setEnabled(skinned);
    m_shadow->setEnabled(skinned);
    m_shadowGroup->setEnabled(skinned && m_shadow->isChecked());
}

void SkinWindow::chooseSkin(int skinId)
{
    // When called directly, the box is moved to match; from the combo box the index already
    // matches.
    if (m_skins->currentIndex() != skinId)
        m_skins->setCurrentIndex(skinId);
    // The skin is stored and applied before enableGroups runs, so the groups follow the new index.
    writeSkin(m_context.settings, skinId);
    applyStored();
    enableGroups();
}

void SkinWindow::setShadow(bool on)
{
    // Keeps the box in step when called directly; from its clicked signal the state already
    // matches.
    m_shadow->setChecked(on);
    writeShadow(m_context.settings, on);
    applyStored();
    // A message confirms each change, sent through the prompter.
    m_context.prompter.information(defaultCaption(),
                                   on ? QStringLiteral("系统已经成功设置窗体阴影！")
                                      : QStringLiteral("系统已经成功取消窗体阴影！"));
    enableGroups();
}

void SkinWindow::resetShift(QSlider* slider)
{
    // The middle of the range is no shift; setting it stores 0 and applies.
    slider->setValue(slider->maximum() / 2);
    // The slider's valueChanged may already have stored 0. The explicit write also covers a slider
    // already at the middle, where setValue emits nothing. Any slider other than hue or saturation
    // is taken as brightness.
    if (slider == m_hue)
        writeHue(m_context.settings, 0);
    else if (slider == m_saturation)
        writeSaturation(m_context.settings, 0);
    else
        writeBrightness(m_context.settings, 0);
    applyStored();
}

bool SkinWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_hueLabel)
            resetShift(m_hue);
        else if (watched == m_saturationLabel)
            resetShift(m_saturation);
        else if (watched == m_brightnessLabel)
            resetShift(m_brightness);
    }
    // The event is passed on, not consumed.
    return QDialog::eventFilter(watched, event);
}

} // namespace tessaly
