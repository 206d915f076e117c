/*
 * Draws the mark as a label sized from one height: for 48 the plate is 96 by 48, the text 24 px
 * and the corners 8 px.
 */
#include "KdvLogo.h"

KdvLogo::KdvLogo(int height, QWidget *parent) : QLabel(QStringLiteral("KDV"), parent)
{
    setObjectName(QStringLiteral("imgLogo"));
    setAlignment(Qt::AlignCenter);
    setFixedSize(height * 2, height);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(height / 2);
    setFont(font);
    setStyleSheet(
        QStringLiteral("QLabel { background: #006633; color: white; border-radius: %1px; }").arg(height / 6));
}
