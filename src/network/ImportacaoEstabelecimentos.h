#pragma once

#include <QString>

#include "ErrosImportacao.h"
#include "platform/Progress.h"

class TDmConexao;
class TDmHospital;
class TOperadora;

// The establishment import from a fixed-width text file: every line checked, written as a new
// establishment or over the one it matches, its problems in the error list. Lines are written in
// batches of TamanhoLote, one transaction each; an interrupted run keeps every batch committed.
class ImportacaoEstabelecimentos {
public:
    static constexpr int TamanhoLote = 5000;

    struct Resultado {
        qint64 lidas = 0;      // every line, blank ones included: the errors' line numbers
        qint64 informadas = 0; // the lines that are not blank: the establishments the file informs
        qint64 inseridas = 0;
        qint64 atualizadas = 0;
        qint64 recusadas = 0;
        QString falha; // the read or database failure that ended the run early; empty when it ran to the end
        qint64 gravadas() const { return inseridas + atualizadas; }
    };
    // What the import button ended in.
    enum class Desfecho { SemArquivo, ArquivoInexistente, NaoImportado, FalhaCritica, SemErros, ComErros };

    ImportacaoEstabelecimentos(TDmConexao &conexao, TDmHospital &hospital, const TOperadora &operadora);

    void DefineProgresso(ProgressCallback progresso) { m_progresso = std::move(progresso); }

    // Imports the file. Throws QelmError, having written nothing, when the file cannot be read or
    // the code lists cannot be loaded.
    Resultado Importa(const QString &caminho);
    // The import button: the file name checks, the import and its closing message, all through
    // MyMessageDlg.
    Desfecho Processa(const QString &caminho);

    const ErrosImportacao &Erros() const { return m_erros; }
    void EsvaziaErros() { m_erros.Esvazia(); }
    const Resultado &UltimoResultado() const { return m_resultado; }

    // The closing summary of n establishments written out of t informed.
    static QString Resumo(qint64 gravadas, qint64 informadas);

private:
    TDmConexao &m_conexao;
    TDmHospital &m_hospital;
    const TOperadora &m_operadora;
    ProgressCallback m_progresso;
    ErrosImportacao m_erros;
    Resultado m_resultado;
};
