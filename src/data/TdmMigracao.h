#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "common/CommonFunctions.h"

class TDmConexao;

// Brings a current data file, possibly made by an older release, to the present schema and fixes
// known data problems. Runs at every start, so each step does nothing when it has nothing to do.
// Each step is one transaction: an error ends the upgrade at that step, the steps before it stay.
class TdmMigracao {
public:
    // versaoAplicacao: the program's version with full stops; one correction belongs to 1.4.1 only.
    explicit TdmMigracao(TDmConexao &conexao, const QString &versaoAplicacao = VersaoAplicacao(true));

    // Throws QelmError (DatabaseError for the database's own failures) from the step that failed.
    void AtualizaEstrutura();

    // The exact, case-sensitive column name; a missing table answers false.
    bool ExisteCampo(const QString &tabela, const QString &campo);
    // tipo: "TEXTO", "REAL", "DATA", "DUPLO", "INTEIRO" or "MEMORANDO" in any case; tamanho is the
    // width of a text. The column gets the declared type a new data file has.
    void CriaCampo(const QString &tabela, const QString &campo, int tamanho, const QString &tipo);
    // MAX(campo) + 1; 1 for an empty table.
    int ProximoValor(const QString &tabela, const QString &campo);

private:
    void emPasso(void (TdmMigracao::*etapa)());
    // The first row's values; empty when there is none.
    QVariantList primeiraLinha(const QString &sql, const QVariantList &params = {});
    void executa(const QString &sql, const QVariantList &params = {});
    void corrige(const QString &tabela, const QString &coluna, const QVariant &valor,
                 const QString &condicao);

    void adicionaColunasComercializacao();
    void adicionaIdentidadeOriginal();
    void adicionaColunasEnvio();
    void corrigeLotes();
    void corrigeLotesOdontologicos();
    void removeVinculosEncerrados();
    void adicionaAlteraDados();
    void ampliaSituacao();
    void consolidaTaxas();
    void incluiMunicipios();
    void invalidaDesdobramentos();
    void aplicaResultadosPendentes();
    void correcoesFixas();
    void copiaIdentidadeOriginal();
    void adicionaIdKdv();
    void ativaSituacao29();
    void criaIndices();

    TDmConexao &m_conexao;
    QString m_versaoAplicacao;
    QStringList m_protocolosLidos;
};
