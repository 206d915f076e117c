#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

class TDmConexao;

// The contracting type ("D" direct, "I" indirect or not informed) of every contracted establishment
// (relation 2000): the list and the write of the type for chosen rows.
class TipoContratacao {
public:
    struct Linha {
        int id = 0;
        QString cnpj;
        QString razaoSocial;
        QString municipio;
        QString uf;
        QString tipo; // "D", "I" or empty (NULL)
    };

    explicit TipoContratacao(TDmConexao &conexao);

    // "< Não Informado >", "Direta", "Indireta": the pick list and the pop-up menu.
    static const QStringList &Opcoes();
    // "Direta" → "D", "Indireta" → "I", anything else → empty (stored as NULL).
    static QString Codigo(const QString &texto);
    // "D" → "Direta", "I" → "Indireta", anything else → "< Não Informado >".
    static QString Texto(const QString &codigo);
    // "Nenhum Estabelecimento", "1 Estabelecimento", "n Estabelecimentos ".
    static QString TextoContagem(int quantidade);

    // The contracted establishments, by document.
    QList<Linha> Carrega();
    // Writes the type of the texto to every id, all or none.
    void Grava(const QList<int> &ids, const QString &texto);

private:
    TDmConexao &m_conexao;
    QSqlQuery m_grava;
};
