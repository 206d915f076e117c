#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

class TDmConexao;

// A writable copy of the demo data file (operator 123455) in its own temporary folder, connected
// the way the program connects at start-up.
class DemoCopy {
public:
    DemoCopy();
    ~DemoCopy();

    TDmConexao &conexao() { return *m_conexao; }
    // Ends the program that holds the copy: its connection and the data folder's lock go.
    void encerraPrograma();
    // Runs a statement on the copy; a failure throws DatabaseError.
    void exec(const QString &sql, const QVariantList &params = {});
    // What the demo command adds: the registrations completed so that they can be sent.
    void completaParaEnvio();

    // The values of one integer column, in row order.
    static QList<int> ints(const QList<QVariantMap> &rows, const QString &column);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TDmConexao> m_conexao;
};
