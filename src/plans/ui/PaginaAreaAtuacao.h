#pragma once

#include <QWidget>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class InfoPlano;

// The "Área de atuação" page of the plan information: the plan's states or municipalities and the
// ones still available, moved by the four arrow buttons. Only the sub-page of the coverage kind shows.
class PaginaAreaAtuacao : public QWidget {
    Q_OBJECT

public:
    PaginaAreaAtuacao(InfoPlano &info, QWidget *parent = nullptr);

    void atualiza();
    // The lists by sub-page, for the window's tests.
    QListWidget *lista(const QString &nome) const;

signals:
    void mudouArea();

private:
    QWidget *porMunicipio();
    QWidget *porUf();
    void preencheUfs(QComboBox *regiao, QListWidget *lista, bool soDisponiveis);
    void preencheMunicipios();
    void setas(QGridLayout *layout, int coluna, bool municipios);
    void move(bool inclui, bool todos, bool municipios);

    InfoPlano &m_info;
    QStackedWidget *m_subPaginas;
    QList<QWidget *> m_botoes;
    // Por Município
    QComboBox *m_regiaoMunicipio;
    QListWidget *m_ufsMunicipio;
    QLineEdit *m_pesquisa;
    QListWidget *m_municipiosDisponiveis;
    QComboBox *m_filtroUf;
    QListWidget *m_municipiosDoPlano;
    // Por UF
    QComboBox *m_regiaoUf;
    QListWidget *m_ufsDisponiveis;
    QListWidget *m_ufsDoPlano;
};
