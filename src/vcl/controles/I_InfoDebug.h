#pragma once
// What a control offers the structure spy without the spy knowing its class: debug texts by kind, each an
// HTML fragment, and debug commands. Main thread only.

#include "vcl/composants/Component.h"
#include "vcl/graphiques/TypesGraphiques.h"

#include "plateforme/Interface.h"
#include "plateforme/Objet.h"
#include "plateforme/TableauEnum.h"
#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>

#include <functional>
#include <map>
#include <optional>
#include <vector>

enum class TypeDebugGenerique : Byte {
  dgErreur,
  dgRecommande,
  dgInfosColonnes,
  dgInfosMenu,
  dgInfos,
  dgSurAccederHint
};
BOOST_DESCRIBE_ENUM(TypeDebugGenerique, dgErreur, dgRecommande, dgInfosColonnes, dgInfosMenu, dgInfos, dgSurAccederHint)
using TypeEnsembleDebugGenerique = TypeSet<TypeDebugGenerique>;

// The caption under which the spy shows each kind.
inline constexpr TTableauEnum<TypeDebugGenerique, const char16_t*> LibellesDebugGenerique{
    {u"Erreur", u"Recommandation", u"InfoColonnes", u"Menu", u"Infos", u"SurAccederHint"}};

// The kinds in their order, with at most one text each.
class TypeDicoDebug final {
public:
  // A second text of a kind goes under the first, after "<br>".
  void AjouterTexte(TypeDebugGenerique AGenre, const String& ATexte);
  // Adds every text of ADico kind by kind, this dictionary's text first; ADico is left empty.
  void Fusionner(TypeDicoDebug& ADico);
  // Empty when the kind holds none.
  String Texte(TypeDebugGenerique AGenre) const;
  const std::map<TypeDebugGenerique, String>& Textes() const { return FTextes; }

private:
  std::map<TypeDebugGenerique, String> FTextes;
};

struct TDbgCommand;
using TDbgCommandProc = std::function<void(const TDbgCommand& ACommande)>;

struct TDbgCommand {
  String Name;
  // A class whose constructor's source the command opens when it has no action.
  String ClassName;
  TDbgCommandProc Execute;
  // Used as the menu item's own click handler in place of Execute.
  TNotifyEvent Event;
  // Free values for Execute; Data is not owned.
  Integer Tag = 0;
  TObject* Data = nullptr;
};

// In the order of addition: the spy keeps a command's position and asks the list again when it is chosen,
// so a control gives the same list while its state is unchanged.
class TDbgCommandList final {
public:
  void AjouterCommande(const String& AName, TDbgCommandProc AExecute, Integer ATag, TObject* AData = nullptr);
  // A command without action that opens the source of AClassName's constructor.
  void AjouterCommandeClasse(const String& AName, const String& AClassName);
  const std::vector<TDbgCommand>& Commandes() const { return FCommandes; }

private:
  std::vector<TDbgCommand> FCommandes;
};

struct IInfoDebug : IInterface {
  static constexpr TGUID IID = TGUID::De("{F5184480-4CA9-4F10-9080-C198C66A1602}");

  // AGenres: the kinds the caller shows; others may be left out, or given and filtered by the caller. No
  // dictionary at all (nil) means the control has nothing to say, not even its menu.
  virtual std::optional<TypeDicoDebug> GetInfosDebug(TypeEnsembleDebugGenerique AGenres) = 0;

protected:
  ~IInfoDebug() = default;
};

struct ICommandesDebug : IInterface {
  static constexpr TGUID IID = TGUID::De("{D1C61374-9EB3-4179-8008-1CEA370231E3}");

  virtual TDbgCommandList GetCommandesDebug() = 0;

protected:
  ~ICommandesDebug() = default;
};

// "(left,top) (right,bottom)".
String RectEnTexteDebug(const TRect& ARect);
// The text in bold red, the look of an error text.
String TexteErreurDebug(const String& AMessage);
