#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "baseupdate/ContextoMesclagem.h"
#include "platform/Progress.h"

class ReadOnlyDataFile;
class TDmConexao;

// The base update: checks the package "RequinfoKDV.mdb" received from the regulator and applies it to
// the program's data file. Every outcome is told to the user through the message dialog.
class TdmAtualizaBase {
public:
    enum class Modo { Mesclagem, Substituicao };
    enum class Resultado {
        Interrompida, // a check failed; nothing was changed
        Realizada,    // the data file was updated; the program must end
        NaoRealizada, // the data file could not be replaced and is as before; the program must end
        Desfeita,     // an error during the update; the data file was restored and reconnected
    };

    static const QString nomePacote;         // "RequinfoKDV.mdb"
    static const QString nomeCopiaSeguranca; // "Requinfo.bkp"
    static constexpr int totalPassos = 15;

    TdmAtualizaBase(TDmConexao &conexao, Modo modo);
    ~TdmAtualizaBase();
    TdmAtualizaBase(const TdmAtualizaBase &) = delete;
    TdmAtualizaBase &operator=(const TdmAtualizaBase &) = delete;

    // Receives the number of steps done, 0 to totalPassos.
    void DefineBarraProgresso(ProgressCallback passos) { m_passos = std::move(passos); }
    // Receives, in merge mode, the table being merged and its package rows done.
    void DefineProgressoLinhas(ProgressoLinhas linhas) { m_linhas = std::move(linhas); }
    // Told true when the update itself starts and false before its last message.
    void DefineIndicadorOcupado(std::function<void(bool)> ocupado) { m_ocupado = std::move(ocupado); }

    // The package named by the file field: a folder gets the package's name appended.
    static QString ResolveCaminhoPacote(const QString &campo);

    // Checks the package named by campo and applies it. After Realizada or NaoRealizada the caller ends
    // the program; in replace mode the data file is then disconnected.
    Resultado Inicia(const QString &campo);

    Modo modo() const { return m_modo; }
    const QString &CaminhoPacote() const { return m_caminhoPacote; }
    // What a merge changed, by table.
    const ContagemMesclagem &Contagem() const { return m_contagem; }
    // As shown to the user: five digits, a hyphen and the sixth.
    QString OperadoraRecebida() const;

private:
    void valida(const QString &campo);
    Resultado atualiza();
    Resultado substituiBase();
    Resultado mesclaBase();
    void restaura(bool copiaFeita);
    void passo(int numero) const { reportProgress(m_passos, numero); }
    void ocupado(bool valor);
    QString caminhoCopiaSeguranca() const;

    TDmConexao &m_conexao;
    const Modo m_modo;
    QString m_caminhoPacote;
    QString m_operadoraRecebida;
    std::unique_ptr<ReadOnlyDataFile> m_ADOConnectionKDV;
    ProgressCallback m_passos;
    ProgressoLinhas m_linhas;
    ContagemMesclagem m_contagem;
    std::function<void(bool)> m_ocupado;
    bool m_estaOcupado = false;
};
