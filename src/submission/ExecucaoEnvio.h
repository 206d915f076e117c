#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "platform/DirectQuery.h"
#include "submission/CriticaEstabelecimentos.h"
#include "submission/ErroCarga.h"
#include "submission/ListaEnvio.h"
#include "submission/PlanoLista.h"

class ArquivoEnvio;
class CriticaPlano;
class TDmConexao;
class TDmExportacao;
class TDmPlano;
class TOperadora;
class TdmInfoPlano;
struct ContextoPlano;

// One run of the submission checks over the working list: the first check, the check of one
// registration from a row, or the send, which also writes the submission file.
class ExecucaoEnvio {
public:
    enum class Modo { PrimeiraCritica, CriticaPlano, Envio };

    struct Resultado {
        QString arquivo;      // the submission file of a send run that wrote a plan; empty otherwise
        QList<TEnvio> envios; // the plans written to it, in file order
        int erros = 0;
    };

    ExecucaoEnvio(TDmConexao &conexao, const TOperadora &operadora, TDmPlano &plano, TdmInfoPlano &infoPlano,
                  TDmExportacao &exportacao, ListaEnvio &lista);
    ~ExecucaoEnvio();

    // The step being run ("Criticando plano", ...); empty when the run ends.
    void DefineStatus(std::function<void(const QString &)> status) { m_status = std::move(status); }
    // The first check's progress: rows done out of the list's rows.
    void DefineProgresso(std::function<void(int feitos, int total)> progresso)
    {
        m_progresso = std::move(progresso);
    }

    // linhaInicial: the row a plan check starts from. A database or file error ends the run
    // with its changes undone and reaches the caller.
    Resultado ExecutarCritica(Modo modo, int linhaInicial = 0);

    // The plan passed and so did every plan of its registration processed in the run; answered
    // once the run's checks are over.
    bool PlanoPodeSerEnviado(int seqPlano, const QString &nrRegPlano) const;

private:
    void criticaLinha(int indice, CriticaPlano &critica);
    bool para(int indice, bool valido);
    void gravaConsistencia(int indice, bool valido);
    void verificaDesdobramentos();
    void marcaRegistrosInconsistentes(int inicio);
    void geraArquivo(ArquivoEnvio &arquivo, Resultado &resultado);
    void status(const QString &texto) const;
    void avanca();
    QVariantMap planoDaLinha(int indice);

    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
    TDmPlano &m_plano;
    TdmInfoPlano &m_infoPlano;
    TDmExportacao &m_exportacao;
    ListaEnvio &m_lista;
    std::function<void(const QString &)> m_status;
    std::function<void(int, int)> m_progresso;

    Modo m_modo = Modo::PrimeiraCritica;
    int m_feitos = 0;
    QHash<int, TPlanoValido> m_planosValidos;
    QList<int> m_desdobramentosInconsistentes; // rows of the list
    CriticaEstabelecimentos::Excluidos m_excluidos;
    QSet<QString> m_registrosInvalidos; // trimmed NR_REG_PLANO with a plan that failed
    QHash<int, PlanoDoErro> m_planosConsistentes; // by SEQ_PLANO, those a check run found consistent
    std::optional<DirectQuery> m_qryPlano; // QtSql's reading of this wide row cost more than the checks
    QStringList m_colunasPlano;
    std::optional<DirectQuery> m_qryConsistencia;
};
