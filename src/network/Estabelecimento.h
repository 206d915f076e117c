#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class QSqlRecord;

// One row of TB_ESTAB_SAUDE as the rules read it: texts trimmed, NULL read as empty or invalid.
struct Estabelecimento {
    static constexpr int Proprio = 1000;
    static constexpr int Contratualizado = 2000;

    int id = 0;
    QString documento; // CD_CNPJ_ESTB_SAUD
    QString razaoSocial;
    QVariant relacao; // CD_TIPO_ESTB_SAUD: 1000, 2000 or NULL
    QVariant idMunc;
    QString tipoContrato; // "D", "I" or empty
    QString cnes;
    QDate dataVinculo;
    QDate dataContrato;
    QVariant classificacao; // CD_CLASSIF_ESTAB_SAUDE: 1, 2, 3 or NULL
    QString operIntermediadora;
    QString dispServico; // "P", "T" or empty
    QString urgencia;    // "S", "N" or empty
    QString incluido;    // LG_HOSPITAL_INCLUIDO: "N" ours, "S" the regulator's
    QString classificadoKdv;
    QString documentoOriginal;
    QString razaoSocialOriginal;

    static Estabelecimento deRegistro(const QSqlRecord &registro);
    int codigoClassificacao() const { return classificacao.isNull() ? 0 : classificacao.toInt(); }
    bool recebidoDaKdv() const { return incluido == QLatin1String("S"); }
};
