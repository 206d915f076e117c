/*
 * Finds, validates, opens and reads the older system's VTD.mdb through TDmConexao. Conecta is the
 * gate: a wrong name, an open failure or a file lacking the expected tables each close the
 * connection and tell the user. LeTodas reads a connection that Conecta opened, then closes it.
 */
#include "BaseVtd.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include "TDmConexao.h"
#include "common/CommonFunctions.h"
#include "common/MyMessageDlg.h"
#include "platform/QelmError.h"

const QString BaseVtd::nomeArquivo = QStringLiteral("VTD.mdb");

QString BaseVtd::CaminhoPadrao(const QString &diretorio)
{
    // Looks only in diretorio, and a folder with that name does not count.
    const QFileInfo arquivo(QDir(diretorio), nomeArquivo);
    return arquivo.isFile() ? QDir::toNativeSeparators(arquivo.absoluteFilePath()) : QString();
}

bool BaseVtd::NomeValido(const QString &caminho)
{
    // Only the last part of the path is compared, after trimming; e.g. " C:/dados/vtd.MDB" passes.
    return QFileInfo(caminho.trimmed()).fileName().compare(nomeArquivo, Qt::CaseInsensitive) == 0;
}

bool BaseVtd::Conecta(TDmConexao &conexao, const QString &caminho, const QString &tabela)
{
    const QString recusa = QStringLiteral("O arquivo selecionado não corresponde ao Banco de Dados do Sistema VTD.");
    if (caminho.trimmed().isEmpty() || !NomeValido(caminho)) {
        conexao.DesconectaVtd();
        MyMessageDlg(recusa, Prompter::Kind::Information, Prompter::Ok);
        return false;
    }
    try {
        conexao.ConectaVtd(QDir::fromNativeSeparators(caminho.trimmed()));
    } catch (const QelmError &erro) {
        // A damaged file, or a disk too full for its converted copy: not the wrong file.
        conexao.DesconectaVtd();
        MyMessageDlg(TraduzErro(erro), Prompter::Kind::Error, Prompter::Ok);
        return false;
    }
    try {
        // Both queries only prove that the tables exist, and finish releases each one at once.
        conexao.AbreConsultaVtd(QStringLiteral("select * from Operadoras")).finish();
        conexao.AbreConsultaVtd(QStringLiteral("select * from ") + tabela).finish();
    } catch (const QelmError &) {
        // Another program's database.
        conexao.DesconectaVtd();
        MyMessageDlg(recusa, Prompter::Kind::Information, Prompter::Ok);
        return false;
    }
    return true;
}

QList<QSqlRecord> BaseVtd::LeTodas(TDmConexao &conexao, const QString &sql)
{
    QList<QSqlRecord> linhas;
    QSqlQuery &consulta = conexao.AbreConsultaVtd(sql);
    // Every row is copied out before the connection is closed below.
    while (consulta.next())
        linhas.append(consulta.record());
    consulta.finish();
    conexao.DesconectaVtd();
    return linhas;
}
