#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include "platform/DirectQuery.h"

struct ContextoPlano;
class TDmExportacao;

// The plan-information checks: classification, commercialisation, accommodation, free choice,
// company share, post-established option, reference and dental-hospital plans, and a split's
// beneficiary count. The statements are prepared once per run.
class CriticaInformacoes {
public:
    CriticaInformacoes(const QSqlDatabase &db, TDmExportacao &exportacao, const QDate &hoje);

    // Records every failure against the plan; false when there was one.
    bool Critica(const ContextoPlano &c);

private:
    void criticaComercializacao(const ContextoPlano &c);
    void criticaOpcoes(const ContextoPlano &c);
    // A one-letter option: NULL is "not informed", a first letter outside letras is "invalid".
    void criticaOpcao(const ContextoPlano &c, const char *coluna, const char *letras, const QString &campo,
                      const QString &naoInformada, const QString &invalida);
    void criticaCoberturas(const ContextoPlano &c);
    void criticaBeneficiarios(const ContextoPlano &c);
    static int conta(DirectQuery &query, const QVariantList &parametros);
    void erro(const ContextoPlano &c, const QString &campo, const QString &mensagem);

    TDmExportacao &m_exportacao;
    QDate m_hoje;
    DirectQuery m_qryServicosOpcionais;
    DirectQuery m_qryCoberturasAmbulatoriais;
    DirectQuery m_qryDesdobramentosAtivos;
    bool m_valido = true;
};
