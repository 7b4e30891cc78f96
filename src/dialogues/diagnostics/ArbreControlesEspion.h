#pragma once
// The structure spy's tree of controls: one node per control of the window, captioned and coloured by what
// the spy finds wrong with it, annotated with the counts of its branch. Controls come and go while the spy is
// open (pages rebuilt by timers): the tree keeps guarded pointers, and a node whose control is gone gives
// none. Main thread only.

#include "listes/listes/arbres/ZvTreeviewListe.h"

#include "plateforme/ChaineRessource.h"

#include <QHash>
#include <QPointer>

#include <map>

inline constexpr TChaineRessource ArbreControlesEspion_RS_Conseil{
    u"<div style=\"font-weight: bold;\">%s%s ne contient que %s aligné alClient</div><ul><li>Vérifier si un autre "
    u"contrôle est parfois parenté en plus de <b>%s</b> dans <b>%s</b></li><li>Si oui, ces 2 conteneurs sont "
    u"potentiellement utiles</li><li>Si non, et si <b>%s</b> a son propre fichier de description de fiche, ce "
    u"fichier ne sert peut-être à rien et <b>%s</b> peut être utilisé directement</li></ul><ul "
    u"style=\"list-style-type: arrow\"><li>Pour tous les autres cas il devrait être possible de supprimer soit "
    u"<b>%s</b>, soit <b>%s</b>, pour accélerer les redimensionnements et la mise à l'échelle au DPI</li></ul>",
    u"ArbreControlesEspion_RS_Conseil"};
inline constexpr TChaineRessource ArbreControlesEspion_RS_FilsDirects{u"Nombre de fils directs",
                                                                      u"ArbreControlesEspion_RS_FilsDirects"};
inline constexpr TChaineRessource ArbreControlesEspion_RS_Total{u"Nombre de contrôles total sous ce père",
                                                                u"ArbreControlesEspion_RS_Total"};
inline constexpr TChaineRessource ArbreControlesEspion_RS_Profondeur{u"Profondeur du contrôle dans sa branche",
                                                                     u"ArbreControlesEspion_RS_Profondeur"};
inline constexpr TChaineRessource ArbreControlesEspion_RS_ProfondeurMax{u"Profondeur max de la branche",
                                                                        u"ArbreControlesEspion_RS_ProfondeurMax"};

// The node images, by position in the tree's glyph list.
inline constexpr Integer ImageFiche = 0;
inline constexpr Integer ImageSeulFilsAlClient = 1;
inline constexpr Integer ImageMasque = 2;
inline constexpr Integer ImageDelegue = 3;

class TArbreControlesEspion final {
public:
  // Adds the four node images to AArbre's glyphs.
  explicit TArbreControlesEspion(TZvTreeviewListe& AArbre);

  // Empties the tree and fills it from the top-most parent of AControle down; controls not shown on screen,
  // and what is below them, only with AAvecInvisibles. Then every node with controls below it is annotated.
  void Construire(TControl* AControle, bool AAvecInvisibles);
  TZvTreeviewListe& Arbre() const { return FArbre; }
  // 0 when the control has no node.
  Cardinal Noeud(const TControl* AControle) const;
  // nullptr for node 0, a missing node or a control that is gone.
  TControl* Controle(Cardinal ANumero) const;
  // The nodes carrying another image than the form's alone.
  QList<Cardinal> NoeudsAnomalies() const;
  // The first node, in the tree's order, at the greatest level; 0 for an empty tree.
  Cardinal NoeudLePlusProfond() const;
  // One line per node of ANumero's branch, depth first, indented by four spaces per level below it.
  String TexteBranche(Cardinal ANumero) const;
  // The counts of an annotated node as a table, then the advice for a lone child aligned alClient; names
  // escaped. Empty when there is neither.
  String HintNoeud(Cardinal ANumero) const;

private:
  Cardinal AjouterNoeudControle(TControl* AControle, Cardinal APere, bool AAvecInvisibles);
  // The total of controls below ANumero and the greatest level of its branch.
  std::pair<Integer, Integer> AnnoterNoeud(Cardinal ANumero);

  TZvTreeviewListe& FArbre;
  std::map<Cardinal, QPointer<TControl>> FControles;
  QHash<const TControl*, Cardinal> FNoeuds;
};
