#pragma once

#include <vector>

#include <QByteArrayView>
#include <QSqlDatabase>

#include "platform/DirectQuery.h"
#include "submission/LeiauteArquivoEnvio.h"

class ProblemasArquivo;

// The submission file against the data file it should come from: every plan exists, has not been
// sent, and has the registration number, name and situation the file gives it; every
// establishment exists. One look-up per plan and per establishment line.
class ConferenciaDadosEnvio {
public:
    ConferenciaDadosEnvio(const QSqlDatabase &db, const LeiauteArquivoEnvio &leiaute);

    // The line of the kind, read into its fields; numero and primeiraColuna place the problems.
    void confere(const LeiauteArquivoEnvio::Registro &registro, QByteArrayView linha,
                 const std::vector<LeiauteArquivoEnvio::Trecho> &trechos, qint64 numero, int primeiraColuna,
                 ProblemasArquivo &problemas);

private:
    void conferePlano(QByteArrayView linha, const std::vector<LeiauteArquivoEnvio::Trecho> &trechos,
                      qint64 numero, int primeiraColuna, ProblemasArquivo &problemas);

    const LeiauteArquivoEnvio::Registro *m_plano;
    const LeiauteArquivoEnvio::Registro *m_estabelecimento;
    std::vector<int> m_camposComparados; // fields of "01" compared, in the statement's column order
    int m_campoEstabelecimento;
    DirectQuery m_consultaPlano;
    DirectQuery m_consultaEstabelecimento;
};
