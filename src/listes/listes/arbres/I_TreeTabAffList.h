#pragma once
// The node of a tree list and the events of its table.

#include "listes/listes/cellules/TypesListeNorvik.h"
#include "noyau/conteneurs/GenericsListe.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <span>

enum class TypeNodeCheck : Byte { ncNone, ncRadio, ncCheck, ncToggle };
// ccDisableCascade: the check state enables or disables the descendants; ccCheckedLink: it is linked with the
// children's.
enum class TypeChildCheckCtrl : Byte { ccDisableCascade, ccCheckedLink };
BOOST_DESCRIBE_ENUM(TypeChildCheckCtrl, ccDisableCascade, ccCheckedLink)
using TypeChildCheckCtrls = TypeSet<TypeChildCheckCtrl>;
enum class TypeActionDropElement : Byte { adDropIn, adMovePos };
BOOST_DESCRIBE_ENUM(TypeActionDropElement, adDropIn, adMovePos)
using TypeActionDrop = TypeSet<TypeActionDropElement>;
enum class TypeIndexDropIn : Byte { idiAppendLast, idiInsertFirst };
enum class TypeDropKind : Byte { dkUp, dkBottom, dkInside };
enum class TypeCheckContext : Byte { ccUserAction, ccConstraints };

struct TypeTreeNode {
  Integer ChampTri = 0;  // place in depth-first order, from 1; kept by the table
  bool Visible = false;  // every ancestor is deployed; kept by the table
  Cardinal NumeroPere = 0;
  bool EstDeploye = false;
  Integer Level = 0;  // 1 for a top-level node; kept by the table
  TypeListe<Cardinal> NumerosFils;
  Integer NombreLignes = 1;
  TFontStyles FontStyles;
  TColor FontColor = 0;
  TColor BkgColor = 0;
  Integer FontSize = 8;
  String IdString;
  String ClassInfo;
  String ExtendedInfo;
  TObject* Data = nullptr;  // not owned
  Integer Tag = 0;
  Cardinal NumeroData = 0;
  TypeListe<Cardinal> Numeros;
  Integer CustomIdInteger = 0;
  Integer CustomSortIndex = -1;
  bool HasCustomCheckCount = false;
  Integer CustomCheckCount = 0;
  bool HasCustomChildCount = false;
  Integer CustomChildCount = 0;
  THtmlDocument* HtmlDocument = nullptr;  // owned by the node: freed with it
  String Caption;
  bool Checked = false;
  bool Enabled = true;
  bool LockEnableCheck = false;
  TypeNodeCheck CheckType = TypeNodeCheck::ncNone;
  TypeChildCheckCtrls CheckCtrls;
  TypeNodeCheck AlignAsCheckType = TypeNodeCheck::ncNone;
  Integer GroupIndex = -1;
  TypeListe<Integer> LeftImageIndex;
  TypeListe<Integer> LeftImageIndexExpanded;
  TypeListe<Integer> RightImageIndex;
  bool HasChildren = false;  // children not loaded yet
  TypeActionDrop ActionDrop{TypeActionDropElement::adMovePos};
  TypeIndexDropIn IndexDropIn = TypeIndexDropIn::idiAppendLast;

  static TypeTreeNode DefaultTreeNode(const String& ACaption, TObject* AData);
  // A new HTML document holds the text.
  static TypeTreeNode DefaultHtmlTreeNode(const String& AHTML, TObject* AData);
  void SetCheckOpts(bool AChecked, TypeNodeCheck AType, TypeChildCheckCtrls ACheckCtrls, Integer AGroupIndex);
};
// The fields that the table binds by name.
BOOST_DESCRIBE_STRUCT(TypeTreeNode, (), (ChampTri, Visible, NumeroPere, EstDeploye, Level))

using TProcNodeEvent = std::function<void(TObject* ASender, Cardinal ANumero, const TypeTreeNode& ANode)>;
using TProcCheckNodeEvent =
    std::function<void(TObject* ASender, Cardinal ANumero, const TypeTreeNode& ANode, TypeCheckContext AContext)>;
using TProcAcceptNodeEvent =
    std::function<void(TObject* ASender, Cardinal ANumero, const TypeTreeNode& ANode, bool& AAccept)>;
using TProcAcceptEditingEvent =
    std::function<void(TObject* ASender, Cardinal ANumero, const TypeTreeNode& ANode, String& AText, bool& AAccept)>;
using TProcNodeStringEvent =
    std::function<void(TObject* ASender, Cardinal ANumero, const TypeTreeNode& ANode, String& AText)>;
using TProcDeletingEvent = std::function<void(TObject* ASender, std::span<const Cardinal> ANumeros, bool& AAccept)>;
using TProcEtatFlecheEvent = std::function<void(TObject* ASender, std::span<const Cardinal> ANumeros,
                                                bool& AEtatFlecheBas, bool& AEtatFlecheHaut)>;
