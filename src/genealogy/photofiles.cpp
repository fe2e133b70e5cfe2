/*
 * Fixed texts and the file-type test used when choosing a person's photo, plus the outcome for a
 * photo chosen before a name is entered.
 */
#include "genealogy/photofiles.h"

namespace tessaly::genealogy {

bool isPhotoFile(const QString& fileName)
{
    // Matches the text anywhere in the name and ignores case, so PIC.JPG passes.
    return fileName.contains(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
           fileName.contains(QStringLiteral(".bmp"), Qt::CaseInsensitive);
}

QString photoFileFilter()
{
    return QStringLiteral("相片文件【JPG或BMP】 (*.jpg *.JPG *.bmp *.BMP)");
}

QString photoDialogTitle(const QString& name)
{
    return QStringLiteral("请选择【") + name + QStringLiteral("】的相片");
}

Outcome photoNeedsName()
{
    // Built the same way as Outcome::refused, with the focus on the name field.
    return {false, MessageKind::Information, Outcome::defaultCaption(),
            QStringLiteral("请选择要添加相片的人员姓名"), Field::Name};
}

QString photoOnlyWhileEditingBalloon()
{
    return QStringLiteral("您现在操作的是给人员<font color=red>加入相片</font>功能，此功能只能在"
                          "<font color=red>新增</font>或<font color=red>修改</font>人员时才有效。");
}

QString photoTypeBalloon()
{
    return QStringLiteral(
        "人员相片只支持<font color=red>JPG</font>和<font color=red>BMP</font>格式文件。");
}

} // namespace tessaly::genealogy
