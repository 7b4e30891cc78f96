/*
 * Loads a JSON resource by name into a description with default values, then builds an HTML viewer
 * and the dialog box that hosts it. Charger does it in one pass: read, parse, measure the
 * document, choose the box class by kind, size the box. AfficherAide shows the result modally,
 * with an editor that lives as long as the call, while GetTitreAide reads the title and builds no
 * window. An empty text or an unknown kind leaves FBoite null, so callers must test it.
 */
#include "dialogues/dialogues/ZvTraductionEditeur.h"

#include "fenetres/fenetres/ZvForm.h"
#include "fenetres/fenetres/ZvMessages.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "objets/json/JSONUtilitaire.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Flux.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"

#include <QApplication>
#include <QStyle>

#include <boost/json/object.hpp>

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

namespace {

// What a resource describes; what it does not say keeps its default.
struct TDescriptionBoite {
  String Html;
  String Titre;
  Integer Largeur = TZvTraductionEditeur::LargeurParDefaut;
  Integer Hauteur = 600;
  TZvBDBoutons Boutons{TZvBDBouton::ZvBFermer};
};

String LireRessource(const String& ANomRessource) {
  TResourceStream Flux(u"html/"_s + ANomRessource);
  return String::fromUtf8(reinterpret_cast<const char*>(Flux.Memory()), qsizetype(Flux.GetSize()));
}

// A whole number from 0 to 4294967295, else 0.
Cardinal TexteEnCardinal(const String& ATexte) {
  bool Lu = false;
  const qulonglong Valeur = ATexte.toULongLong(&Lu);
  // "7" gives 7; "abc" and "4294967296" give 0.
  return Lu && Valeur <= 0xFFFFFFFFull ? Cardinal(Valeur) : 0;
}

// AValeur keeps its default when the key cannot be read.
bool LireEntier(const boost::json::object* AJson, const String& ANom, Integer& AValeur) {
  Integer Valeur = 0;
  if (!TJSONUtilitaire::GetInteger(AJson, ANom, Valeur)) return false;
  AValeur = Valeur;
  return true;
}

TZvBDBoutons BoutonsDepuisEntier(Cardinal AValeur) {
  TZvBDBoutons Boutons;
  for (std::size_t I = 0; I < NombreZvBDBoutons; ++I)
    if (AValeur & (1u << I)) Boutons.Include(TZvBDBouton(I));
  return Boutons;
}

}  // namespace

TZvTraductionEditeur::TZvTraductionEditeur(TComponent* AOwner) : TZvCustomSkinPanel(AOwner) {}

TZvTraductionEditeur::~TZvTraductionEditeur() {
  // The member is null before Free runs, so GetBoite never gives out a box being destroyed.
  if (FBoite) std::exchange(FBoite, nullptr)->Free();
}

void TZvTraductionEditeur::Charger(const String& ANomRessource) {
  FNomRessource = ANomRessource;
  const String Texte = LireRessource(ANomRessource);
  if (Texte.isEmpty()) return;
  TDescriptionBoite Description;
  if (const std::unique_ptr<boost::json::object> Json = TJSONUtilitaire::Parse(Texte)) {
    const boost::json::object* const J = Json.get();
    // Read in this order; a key that is there but cannot be read ends the reading, the keys before it stay.
    const std::pair<std::string_view, std::function<bool()>> Cles[] = {
        {"html", [&] { return TJSONUtilitaire::GetStringBrute(J, u"html"_s, Description.Html); }},
        {"titre", [&] { return TJSONUtilitaire::GetStringNative(J, u"titre"_s, Description.Titre); }},
        {"type",
         [&] {
           Integer Genre = 0;
           if (!TJSONUtilitaire::GetInteger(J, u"type"_s, Genre)) return false;
           // Kept in the object, not in the description: without a "type" key a new editor keeps
           // btAideFiche.
           FGenre = Byte(Genre);
           return true;
         }},
        {"width", [&] { return LireEntier(J, u"width"_s, Description.Largeur); }},
        {"height", [&] { return LireEntier(J, u"height"_s, Description.Hauteur); }},
        {"boutons",
         [&] {
           String Boutons;
           if (!TJSONUtilitaire::GetStringNative(J, u"boutons"_s, Boutons)) return false;
           // Text that is no number gives an empty set here, not the default button.
           Description.Boutons = BoutonsDepuisEntier(TexteEnCardinal(Boutons));
           return true;
         }},
    };
    // A missing key is skipped and the loop goes on. With an unreadable "width", the html, title
    // and kind already read stay, and "boutons" is not reached.
    for (const auto& [Nom, Lire] : Cles)
      if (J->contains(Nom) && !Lire()) break;
  }
  // So that the resource behind each box can be seen on screen.
  if (OptionsLibrairies().EspionStructureNorvik)
    Description.Titre = Format(u"[%s] %s"_s, {ANomRessource, Description.Titre});

  FViewer = new TZvHTMLViewer(this);
  FViewer->SetParentColor(true);
  FViewer->SetAutoScroll(true);
  FViewer->Document().FLineSpacing = THtmlDocument::TypeLineSpacing::lsTiny;
  // This loading gives CalculerRectDocument something to lay out: the height is needed before the
  // box exists.
  FViewer->Document().AffecterHTML(Description.Html);
  FViewer->SetCompactMode(true);
  TRect Rect;
  FViewer->CalculerRectDocument(Rect, AdapterDPIEcran(Description.Largeur));
  // At 96 DPI a document 900 high gets 768 and scrolls; one of 300 keeps 300.
  const Integer Hauteur = std::min(Rect.Height(), AdapterDPIEcran(HauteurMax));

  TCustomForm* const Proprietaire = GetFicheProprietaireDialogue(nullptr);
  // The box classes take different parts of the description: an information gets neither title nor
  // buttons, a confirmation no title, a help box no buttons. An unknown kind returns with the
  // viewer built but no box.
  switch (TypeBoiteTraduction(FGenre)) {
  case TypeBoiteTraduction::btGenerale:
    FBoite = new TZvBoiteDeDialogueGenerale(Proprietaire, Description.Boutons, Description.Titre, FViewer);
    break;
  case TypeBoiteTraduction::btInformation: FBoite = new TZvInformation(Proprietaire, FViewer); break;
  case TypeBoiteTraduction::btConfirmation:
    FBoite = new TZvConfirmation(Proprietaire, Description.Boutons, FViewer);
    break;
  case TypeBoiteTraduction::btAideFiche: FBoite = new TZvMrFiche(Proprietaire, Description.Titre, FViewer); break;
  default: return;
  }
  // Room for a vertical scroll bar is added to the measured width: 800 with a bar of 16 gives 816.
  FBoite->SetTailleContenu(Rect.Width() + QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this),
                           Hauteur);
  FViewer->AffecterHTML(Description.Html);
}

Integer TMonsieurFiche::AfficherAide(const String& AIdentifiant) {
  if (AIdentifiant.isEmpty()) return 0;
  try {
    const TPossede<TZvTraductionEditeur> Editeur(new TZvTraductionEditeur(GetFicheProprietaireDialogue(nullptr)));
    Editeur->Charger(AIdentifiant);
    TZvCustomBoiteDeDialogue* const Boite = Editeur->GetBoite();
    if (!Boite) return 0;
    Boite->Afficher(true);
    // The result is computed before Editeur goes out of scope and frees the box with it.
    return TZvCustomBoiteDeDialogue::ResultatModal(Boite->GetBoutonChoisi());
  } catch (const Exception&) {
    // A help that cannot be read is a help that is not there.
    return 0;
  }
}

// Unlike AfficherAide, lets exceptions reach the caller.
String TMonsieurFiche::GetTitreAide(const String& AIdentifiant) {
  const String Texte = LireRessource(AIdentifiant);
  if (Texte.isEmpty()) return {};
  String Titre;
  if (const std::unique_ptr<boost::json::object> Json = TJSONUtilitaire::Parse(Texte))
    TJSONUtilitaire::GetStringNative(Json.get(), u"titre"_s, Titre);
  return Titre;
}
