#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "data/modules/TDmMunicipio.h"

class TDmConexao;
class TDmPlano;

// What the plan-information window shows and edits for one plan, and the check that the plan's
// network reaches its area of operation.
class TdmInfoPlano {
public:
    struct Plano {
        QString CD_OPER;
        int SEQ_PLANO = 0;
        QString NR_REG_PLANO;
    };
    struct Tema {
        QVariantMap tema;                  // the TA_TIPO_CLAUSULA row
        QList<QVariantMap> Clausulas;      // the operator's clauses of the theme, age bands "1" or none
        QList<QVariantMap> ClausulasFaixa; // those of age band "2"
    };
    struct Verificacao {
        bool ok = true;
        QString mensagem; // empty when ok
    };

    TdmInfoPlano(TDmConexao &conexao, const TDmPlano &dmPlano);

    // The TB_PLANOS row with DE_ABRANGENCIA, DE_SEGMENTACAO, DE_TIPO_CONTRATO and
    // DE_REGIAO_COBERTURA; empty when there is no such plan.
    QVariantMap cdsPlano(const Plano &plano) const;
    static QString DescricaoRegiaoCobertura(const QVariant &cdRegiaoCobertura);

    QList<QVariantMap> cdsPlanosUF(const Plano &plano) const;
    QList<QVariantMap> cdsPlanosMunicipio(const Plano &plano) const;
    // Every state with the municipalities the plan has not chosen yet.
    QList<TDmMunicipio::Uf> cdsUF(const Plano &plano) const;
    // The municipalities of one state by name: one indexed query, for a picker that shows one
    // state at a time.
    QList<TDmMunicipio::Municipio> MunicipiosDaUf(const QString &cdUf) const;
    QList<QVariantMap> cdsPlanoCobertura(const Plano &plano) const;
    QList<QVariantMap> cdsCobertura() const;
    QList<QVariantMap> cdsPlanoServico(const Plano &plano) const;
    QList<QVariantMap> cdsServico() const;
    // The plan's clause links with the clause's theme, attributes, identification and description.
    QList<QVariantMap> cdsPlanoClausula(const Plano &plano) const;
    // Each clause carries DE_EXIBICAO, "identification - description".
    QList<Tema> cdsTipoClausula(const QString &cdOper) const;
    QList<QVariantMap> cdsPlanoRede(const QString &cdOper, int seqPlano) const;
    // The establishments linked to any plan of the number; DocumentoFormatado is the document
    // masked as a CNPJ or a CPF by its length.
    QList<QVariantMap> cdsEstabVinculados(const QString &cdOper, const QString &nrRegPlano) const;
    QList<QVariantMap> cdsUFRede() const;
    QVariantMap cdsestado(const QString &cdUf) const;
    QList<QVariantMap> cdsRegiaoBrasil() const;

    // Whether the network reaches the area that the coverage kind asks for. A split product or copy
    // is judged by its registered plan's network. The area is the one the window holds (ufs for
    // kinds 2 and 3, municipios for 4 and 5), else the stored one.
    Verificacao VerificaRedeAbrangencia(const Plano &plano, int tipoAbrangencia,
                                        const std::optional<QStringList> &ufs = std::nullopt,
                                        const std::optional<QList<int>> &municipios = std::nullopt) const;

private:
    QList<QVariantMap> linhas(const QString &sql, const QVariantList &params = {}) const;

    TDmConexao &m_conexao;
    const TDmPlano &m_dmPlano;
};
