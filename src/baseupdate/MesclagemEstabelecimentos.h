#pragma once

#include <optional>

#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class ContextoMesclagem;

// The regulator's health establishments and their links to the plans. An establishment is the same
// when its document, municipality and CNES agree (a blank local CNES agrees with any); the package's
// ids never reach the local file.
class MesclagemEstabelecimentos {
public:
    static const QString nomeEstabelecimentos; // "Estabelecimentos de Saúde"
    static const QString nomeVinculos;         // "Relacionamento Estab Saúde X Plano"

    explicit MesclagemEstabelecimentos(ContextoMesclagem &contexto) : m_contexto(contexto) {}
    void estabelecimentos();
    void vinculos();
    // An establishment linked to no plan is no longer counted as included.
    void desmarcaSemVinculo();

private:
    // A local establishment as the matching reads it.
    struct Local {
        qint64 id;
        QVariant cnes;
    };
    static QString chave(const QVariant &documento, const QVariant &municipio);
    // The local establishments by document and municipality, read once; the merge keeps it current.
    QHash<QString, QList<Local>> &locais();
    std::optional<qint64> localEquivalente(const QVariant &documento, const QVariant &municipio,
                                           const QVariant &cnes);
    std::optional<qint64> localDoPacote(qint64 idPacote);
    struct Vinculo {
        QString registro;
        qint64 idPacote;
        QVariant operadora;
        QVariant novo;
        QVariant inicio;
        bool encerrado;
    };
    void carregaPlano(const QString &registro);
    void vincula(const Vinculo &vinculo);

    ContextoMesclagem &m_contexto;
    QString m_registroVinculos;
    std::optional<qint64> m_planoVinculos;
    QHash<qint64, QString> m_vinculosPlano; // its links: establishment -> LG_NOVO
    std::optional<QHash<QString, QList<Local>>> m_locais;
};
