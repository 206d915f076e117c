#pragma once

#include <optional>

#include <QHash>
#include <QSqlRecord>
#include <QString>

class ContextoMesclagem;

// The regulator's fees (matched by payment number), the consolidated fee recomputed from the old
// fees, and the technical notes the regulator has registered with their links to the plans. A
// registered note whose code a local note already holds comes in under a new code.
class MesclagemTaxasNotas {
public:
    static const QString nomeTaxaAntiga;   // "Taxa Antiga"
    static const QString nomeTaxaNova;     // "Taxa Nova"
    static const QString nomeNotas;        // "Nota Técnica"
    static const QString nomeVinculosNota; // "Relacionamento Plano X Nota Técnica"

    explicit MesclagemTaxasNotas(ContextoMesclagem &contexto) : m_contexto(contexto) {}
    void taxas(const QString &tabela, const QString &nome);
    void taxaConsolidada();
    void notas();
    void vinculosNotas();

private:
    std::optional<qint64> notaRecodificada(const QSqlRecord &nota);
    static QString identidade(const QSqlRecord &nota); // registration, protocol and file

    ContextoMesclagem &m_contexto;
    QHash<qint64, qint64> m_notaLocal;      // package note code -> local one
    QHash<QString, qint64> m_recodificadas; // registered local notes by identidade
    bool m_recodificadasLidas = false;
};
