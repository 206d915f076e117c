/*
 * A QValidator that installs itself on its field when built and is owned by it; validate either
 * accepts the whole text or refuses it with a beep, a tooltip under the field and the recusado
 * signal.
 */
#include "RecusaCaracteres.h"

#include <algorithm>

#include <QApplication>
#include <QLineEdit>
#include <QToolTip>

#include "common/Documento.h"

RecusaCaracteres::RecusaCaracteres(QLineEdit *campo, std::function<bool(QChar)> aceita, QString aviso,
                                   bool maiusculas)
    : QValidator(campo), m_campo(campo), m_aceita(std::move(aceita)), m_aviso(std::move(aviso)),
      m_maiusculas(maiusculas)
{
    campo->setValidator(this);
}

RecusaCaracteres *RecusaCaracteres::ParaDocumento(QLineEdit *campo)
{
    return new RecusaCaracteres(
        campo, Documento::CaractereAceito,
        QStringLiteral("O CNPJ/CPF aceita somente algarismos, letras e os separadores \". / -\"."), true);
}

RecusaCaracteres *RecusaCaracteres::ParaCnes(QLineEdit *campo)
{
    return new RecusaCaracteres(
        campo, [](QChar c) { return (c >= u'0' && c <= u'9') || c == u' '; },
        QStringLiteral("O CNES aceita somente algarismos (0 a 9)."));
}

QValidator::State RecusaCaracteres::validate(QString &texto, int &) const
{
    // Every character is checked, so a paste with one bad character is refused whole; an empty
    // text is accepted.
    if (std::all_of(texto.cbegin(), texto.cend(), m_aceita)) {
        if (m_maiusculas) {
            for (QChar &c : texto) {
                // Only a to z are raised; any other letter the test accepts stays as typed.
                if (c >= u'a' && c <= u'z')
                    c = QChar(c.unicode() - u'a' + u'A');
            }
        }
        return Acceptable;
    }
    QApplication::beep();
    QToolTip::showText(m_campo->mapToGlobal(QPoint(0, m_campo->height())), m_aviso, m_campo);
    emit recusado(m_aviso);
    return Invalid;
}
