/*
 * Reads a Qt palette from a style text, builds the two lists of colour sets, and holds the skin
 * data objects that skinned components are attached to. The constructor works in a fixed order:
 * theme, lists, skin data for indexes 0 and 1, their first colour sets, then the event
 * subscription, which the destructor undoes. SetJeuCouleur changes both the recorded set and the
 * skin data of an index, while the window colour event goes straight to the skin data. Identity
 * colours and the animation type are kept here and pushed to each stored skin data.
 */
#include "graphisme/fondation/GestionSkin.h"

#include "graphisme/fondation/ZvSkinnable.h"

#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

#include <QApplication>
#include <QCollator>
#include <QFile>
#include <QMetaEnum>
#include <QPalette>

#include <algorithm>

namespace {

// The resources of the two themes; the dark one's name is the light one's followed by "SOMBRE".
constexpr const char16_t* RessourceTheme = u":/VCLSTYLE/THEME_ZV";
constexpr const char16_t* SuffixeSombre = u"SOMBRE";

// The braces follow the member order of TJeuxCouleurs, which puts the name last although it is the
// first parameter here.
TJeuxCouleurs Jeu(const String& ANom, Cardinal AClaire, Cardinal AMoyen, Cardinal AFonce, Cardinal ASombre) {
  return {CouleurHtml(AClaire), CouleurHtml(AMoyen), CouleurHtml(AFonce), CouleurHtml(ASombre), ANom};
}

// Serves both as an entry of the contrast list and as the fallback of GetJeuCouleursContrastes, so
// the two cannot drift apart.
TJeuxCouleurs JeuContrasteBleu() { return Jeu(RS_JeuBleu, 0xC7E7FC, 0x0E78D5, 0x004B7B, 0x003354); }

// Refuses only negative positions; each caller handles the upper end itself with a fallback value.
void VerifierPosition(Integer APosition) {
  if (APosition < 0) throw EArgumentOutOfRangeException(SArgumentOutOfRange);
}

// AJeu is written in both cases: on failure it becomes a default-constructed set, so a caller
// cannot keep a previous value in it.
bool Chercher(const std::vector<TJeuxCouleurs>& AListe, const String& ANom, TJeuxCouleurs& AJeu) {
  QCollator Collation;
  Collation.setCaseSensitivity(Qt::CaseInsensitive);
  for (const TJeuxCouleurs& LJeu : AListe)
    if (Collation.compare(LJeu.Nom, ANom) == 0) {
      AJeu = LJeu;
      return true;
    }
  AJeu = TJeuxCouleurs{};
  return false;
}

}  // namespace

QPalette LirePaletteStyle(const String& AChemin) {
  QFile Fichier(AChemin);
  if (!Fichier.open(QIODevice::ReadOnly | QIODevice::Text))
    throw EFOpenError(GestionSkin_RS_StyleIllisible_S, {AChemin});
  const QMetaEnum Roles = QMetaEnum::fromType<QPalette::ColorRole>();
  QPalette Palette;
  // Stays false for a file that is empty or holds only comments, which is then refused like an
  // unreadable one.
  bool UneCouleur = false;
  for (const QByteArray& Ligne : Fichier.readAll().split('\n')) {
    const QByteArray Texte = Ligne.trimmed();
    // Only a leading "#" makes a comment; the one in "Window=#102030" comes after the role and
    // stays part of the value.
    if (Texte.isEmpty() || Texte.startsWith('#')) continue;
    const qsizetype Egal = Texte.indexOf('=');
    bool RoleConnu = false;
    // Egal > 0 rejects both a line without "=" (-1) and one with an empty role name (0). For
    // "Window = #102030", Egal is 7, the role is "Window" and the colour text is "#102030" once
    // trimmed.
    const int Role = Egal > 0 ? Roles.keyToValue(Texte.left(Egal).trimmed().constData(), &RoleConnu) : -1;
    const QColor Couleur = QColor::fromString(QString::fromLatin1(Texte.mid(Egal + 1).trimmed()));
    if (!RoleConnu || !Couleur.isValid()) throw EFOpenError(GestionSkin_RS_StyleIllisible_S, {AChemin});
    // This overload sets the role for the active, inactive and disabled groups alike.
    Palette.setColor(QPalette::ColorRole(Role), Couleur);
    UneCouleur = true;
  }
  if (!UneCouleur) throw EFOpenError(GestionSkin_RS_StyleIllisible_S, {AChemin});
  return Palette;
}

// The strict "less than" is what std::stable_sort requires; sets whose names compare equal keep
// their relative order.
bool JeuxCouleursAvant(const TJeuxCouleurs& A, const TJeuxCouleurs& B) {
  QCollator Collation;
  Collation.setCaseSensitivity(Qt::CaseSensitive);
  return Collation.compare(A.Nom, B.Nom) < 0;
}

TGestionSkin::TGestionSkin(const IRef<IGestionGlobaleEvenements>& AEvenements)
    : TImplemente(true), FEvenements(AEvenements) {
  // Comes first because it can raise: at this point nothing is subscribed that would need undoing.
  InstallerTheme();
  FJeux = GetJeuxCouleurs();
  // The sets that may be chosen: not the grey, neutral and product sets of the general list.
  std::erase_if(FJeux, [](const TJeuxCouleurs& AJeu) {
    return AJeu.Nom == u"GRIS"_s || AJeu.Nom == u"NEUTRE"_s || AJeu.Nom == RS_JeuKiv.Chaine();
  });
  std::ranges::stable_sort(FJeux, JeuxCouleursAvant);
  FJeuxContrastes = {Jeu(RS_JeuContrasteBordeaux, 0xEDD5DB, 0xB9335F, 0x722241, 0x461627),
                     Jeu(RS_JeuContrasteVert, 0xCAEFE1, 0x008655, 0x005734, 0x003E25),
                     JeuContrasteBleu(),
                     Jeu(RS_JeuContrasteTurquoise, 0xB4EBEC, 0x088488, 0x0B4E50, 0x062F32),
                     Jeu(RS_JeuContrasteJaune, 0xFFD89C, 0xB36205, 0x4D2E00, 0x291900),
                     Jeu(RS_JeuContrasteViolet, 0xEBDBFF, 0x935EC7, 0x4A1B7F, 0x37135D)};
  std::ranges::stable_sort(FJeuxContrastes, JeuxCouleursAvant);
  // Inserted after the sort so that this set stays at position 0 whatever its name; sorting later
  // would move it among the others.
  FJeuxContrastes.insert(FJeuxContrastes.begin(),
                         Jeu(RS_JeuContrasteQuelmarVestane, 0xFFD2D2, 0xFF5C64, 0xCE050F, 0xA52E2F));
  // Both indexes must be filled before the SetJeuCouleur calls below, since GetSkinData raises for
  // an index without skin data.
  Stocker(0, new TZvSkinData(nullptr));
  Stocker(1, new TZvSkinData(nullptr));
  TJeuxCouleurs Citrouille;
  Chercher(FJeux, RS_JeuCitrouille, Citrouille);
  SetJeuCouleur(0, Citrouille);
  SetJeuCouleur(1, JeuCouleursNeutre());
  // Subscribed last, once the skin data of index 1 that the handler uses exists.
  if (FEvenements)
    FEvenements->GetGestionnaireInvocateursMultiples().GetInvocateur<TJeuCouleursFenetreChangeEvent>().Abonner(
        TJeuCouleursFenetreChangeEvent::De<&TGestionSkin::SurJeuCouleursFenetre>(this), false);
}

TGestionSkin::~TGestionSkin() {
  // The handler is bound to this object, so it must be removed before the object goes. FEvenements
  // is still valid here, as members are destroyed after the destructor body.
  if (FEvenements)
    FEvenements->GetGestionnaireInvocateursMultiples().GetInvocateur<TJeuCouleursFenetreChangeEvent>().Desabonner(
        TJeuCouleursFenetreChangeEvent::De<&TGestionSkin::SurJeuCouleursFenetre>(this));
}

void TGestionSkin::SurJeuCouleursFenetre(const TJeuxCouleurs& AJeu) { GetSkinData(1)->SetJeuCouleur(AJeu); }

void TGestionSkin::InstallerTheme() {
  const TypeOptionsLibGestionThemesVCL& Options = OptionsLibrairies().GestionThemesVCL;
  auto* const Application = qobject_cast<QApplication*>(QCoreApplication::instance());
  // The cast also gives null when the running application is a plain QCoreApplication, which has
  // no style or palette to set.
  if (!Options.themeactif || !Application) return;
  String Chemin = Options.chargementdepuisfichier ? Options.fichier : QString::fromUtf16(RessourceTheme);
  // Dark mode matters only for the built-in themes, where the path becomes
  // ":/VCLSTYLE/THEME_ZVSOMBRE"; a style file is used as named.
  if (!Options.chargementdepuisfichier && Options.ModeSombre) Chemin += QString::fromUtf16(SuffixeSombre);
  // Read before the application is touched: if it raises, the current style and palette remain.
  const QPalette Palette = LirePaletteStyle(Chemin);
  QApplication::setStyle(u"Fusion"_s);
  QApplication::setPalette(Palette);
}

// Takes ownership of ASkinData. AIndex must not be negative, and growing the vector may leave
// empty slots below it: storing at 3 in a vector of 2 leaves slot 2 empty.
void TGestionSkin::Stocker(Integer AIndex, TZvSkinData* ASkinData) {
  ASkinData->SetJeuCouleur(JeuCouleursNeutre());
  if (std::size_t(AIndex) >= FSkinData.size()) FSkinData.resize(std::size_t(AIndex) + 1);
  FSkinData[std::size_t(AIndex)] = TPossede<TZvSkinData>(ASkinData);
}

TZvSkinData* TGestionSkin::GetSkinData(Integer AIndex) {
  // An empty slot is refused like an index out of range, so callers use the result without a null
  // test.
  if (AIndex < 0 || std::size_t(AIndex) >= FSkinData.size() || !FSkinData[std::size_t(AIndex)])
    throw EArgumentOutOfRangeException(SArgumentOutOfRange);
  return FSkinData[std::size_t(AIndex)].Get();
}

void TGestionSkin::AppliquerSkinData(TComponent* AComposant, Integer AIndex) {
  ISkinnable* const Skinnable = AComposant->Interface<ISkinnable>();
  if (!Skinnable) throw EIntfCastError(SInvalidCast);
  // GetSkinData runs before the call it feeds, so a bad index raises with the component unchanged.
  Skinnable->SetZvSkinData(GetSkinData(AIndex));
}

TJeuxCouleurs TGestionSkin::GetJeuCouleurSkinData(Integer AIndex) { return GetSkinData(AIndex)->GetJeuCouleur(); }

TJeuxCouleurs TGestionSkin::GetJeuCouleur(Integer AIndex) {
  const auto Position = FJeuxParIndex.find(AIndex);
  if (Position == FJeuxParIndex.end()) throw EListError(SGenericItemNotFound);
  return Position->second;
}

void TGestionSkin::SetJeuCouleur(Integer AIndex, const TJeuxCouleurs& AJeu) {
  FJeuxParIndex[AIndex] = AJeu;
  GetSkinData(AIndex)->SetJeuCouleur(AJeu);
}

String TGestionSkin::GetNomJeuCouleurs(Integer APosition) {
  VerifierPosition(APosition);
  return APosition < GetNbJeuxCouleurs() ? FJeux[std::size_t(APosition)].Nom : String();
}

bool TGestionSkin::ChercherJeuCouleurs(const String& ANom, TJeuxCouleurs& AJeu) { return Chercher(FJeux, ANom, AJeu); }

TJeuxCouleurs TGestionSkin::GetJeuCouleurs(Integer APosition) {
  VerifierPosition(APosition);
  return APosition < GetNbJeuxCouleurs() ? FJeux[std::size_t(APosition)] : JeuCouleursNeutre();
}

String TGestionSkin::GetNomJeuCouleursContrastes(Integer APosition) {
  VerifierPosition(APosition);
  return APosition < GetNbJeuxCouleursContrastes() ? FJeuxContrastes[std::size_t(APosition)].Nom : String();
}

bool TGestionSkin::ChercherJeuCouleursContrastes(const String& ANom, TJeuxCouleurs& AJeu) {
  return Chercher(FJeuxContrastes, ANom, AJeu);
}

TJeuxCouleurs TGestionSkin::GetJeuCouleursContrastes(Integer APosition) {
  VerifierPosition(APosition);
  return APosition < GetNbJeuxCouleursContrastes() ? FJeuxContrastes[std::size_t(APosition)] : JeuContrasteBleu();
}

void TGestionSkin::SetJeuCouleurIdentite(const TJeuxCouleurs& AJeu) {
  FJeuIdentite = AJeu;
  for (TPossede<TZvSkinData>& SkinData : FSkinData)
    if (SkinData) SkinData->SetJeuCouleurIdentite(AJeu);
}

void TGestionSkin::SetTypeAnimation(Byte AType) {
  FTypeAnimation = AType;
  for (TPossede<TZvSkinData>& SkinData : FSkinData)
    if (SkinData) SkinData->SetStyle(AType);
}
