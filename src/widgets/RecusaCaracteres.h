#pragma once

#include <functional>

#include <QString>
#include <QValidator>

class QLineEdit;

// Keeps out of a field, visibly, a character it cannot take: the text stays as it was, and a tip
// under the field says what the field takes. Where the field takes capitals, lower case typed is
// raised to them. Text the program itself writes into the field is not judged.
class RecusaCaracteres : public QValidator {
    Q_OBJECT
public:
    RecusaCaracteres(QLineEdit *campo, std::function<bool(QChar)> aceita, QString aviso,
                     bool maiusculas = false);

    // A CNPJ or CPF field: digits, letters (raised to capitals) and the mask's separators.
    static RecusaCaracteres *ParaDocumento(QLineEdit *campo);
    // A CNES field: digits, and blanks the field drops when it is left.
    static RecusaCaracteres *ParaCnes(QLineEdit *campo);

    State validate(QString &texto, int &posicao) const override;

signals:
    // A typed or pasted text was refused; aviso is what the tip shows.
    void recusado(const QString &aviso) const;

private:
    QLineEdit *m_campo;
    std::function<bool(QChar)> m_aceita;
    QString m_aviso;
    bool m_maiusculas;
};
