#pragma once

#include <array>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QSaveFile>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include "platform/DirectQuery.h"
#include "submission/RegistroEnvio.h"

class TDmConexao;

// The submission file of one send run: fixed-width records in Windows-1252, CR LF after every
// line. It is written under a temporary name and takes its own name only when closed, so an
// abandoned or failed run leaves nothing that looks like a finished file.
class ArquivoEnvio {
public:
    // Record positions 0 to 13; the trailer reports 1 to 13.
    static constexpr int Posicoes = 14;
    // Each trailer counter: seven digits, zeros on the left.
    static constexpr int LarguraContador = 7;

    // Creates (or will overwrite) the file; throws QelmError with the input/output error.
    ArquivoEnvio(TDmConexao &conexao, const QString &caminho);
    ArquivoEnvio(const ArquivoEnvio &) = delete;
    ArquivoEnvio &operator=(const ArquivoEnvio &) = delete;

    // "<operator><ddMMyyyy><hhmmss>.QEL"; the operator code must be a plain name.
    static QString NomeArquivo(const QString &cdOper, const QDateTime &inicio);
    // Major, minor and release of the program, two digits each: "020001".
    static QString VersaoAplicativo();

    // Establishments that failed the checks: they get no line and are not counted.
    void DefineExcluidos(const QSet<int> &idsEstabelecimento);
    // Appends the plan's records; the first plan (primeiroPlano, cleared here) brings the header
    // and the establishments. Network links go out only for a main plan whose marker is "N".
    void GerarRegistrosPlano(int seqPlano, const QString &nrRegPlano, bool principal,
                             const QString &marcadorRede, bool &primeiroPlano);
    // Writes the "99" line and gives the file its name.
    void FinalizaComTrailer();
    // No plan qualified: the file is dropped, as an empty one would look like a submission; a
    // file already under its name stays as it was.
    void Descarta();

    int contador(int posicao) const { return m_contadores.at(posicao); }
    QString caminho() const { return m_caminho; }

private:
    struct Consulta {
        RegistroEnvio registro;
        DirectQuery query;
    };

    void escreveRegistros(const RegistroEnvio &registro, DirectQuery &query);
    void descarrega();
    void fecha();
    [[noreturn]] void falhaGravacao() const;

    QSqlDatabase m_db;
    QString m_caminho;
    QSaveFile m_arquivo;
    QByteArray m_pendente; // lines not yet handed to the file
    std::array<int, Posicoes> m_contadores{};
    QSet<int> m_excluidos;
    std::vector<Consulta> m_consultasPlano; // prepared once per file, bound per plan
};
