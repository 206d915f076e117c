#pragma once

#include <QString>
#include <QStringView>

// One line of the establishment import file cut into its fixed columns. Every field is trimmed
// except the two dates, whose digits are read by position.
struct LinhaEstabelecimento {
    static constexpr int Tamanho = 118;

    QString documento;     // 1-14
    QString razaoSocial;   // 15-74
    QString relacao;       // 75-78
    QString municipio;     // 79-85
    QString tipoContrato;  // 86
    QString dataContrato;  // 87-94, DDMMYYYY
    QString cnes;          // 95-101
    QString dataVinculo;   // 102-109, DDMMYYYY
    QString classificacao; // 110
    QString intermediaria; // 111-116
    QString disponibilidade; // 117
    QString urgencia;        // 118
    // Something other than blanks after column 118.
    bool tamanhoInvalido = false;

    // A shorter line reads as if padded with blanks.
    static LinhaEstabelecimento le(QStringView linha);
    static bool emBranco(QStringView linha);
};
