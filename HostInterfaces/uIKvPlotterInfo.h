/*
 * Declares a COM-style interface through which plotter settings are read and written one value at
 * a time, or copied whole from another object with Assign. Callers reach the methods by their
 * position in the virtual table, so the order of declaration is part of the contract.
 */
#pragma once
// The host's interface of a plotter description: a getter and a setter for each of 24 values,
// then Assign. One-byte values (Booleans, enumerations, sets) are written as exactly one byte by
// the getters and arrive in a 32-bit slot at the setters, of which the low byte counts.
#include <cstdint>

#include "HostInterfaces/uICommon.h"
#include "HostInterfaces/uIKvPluginCommon.h"
#include "platform/winapi/core/WinTypes.h"

// IUnknown takes slots 0 to 2, so the pair with index k, counted from 0, has its getter in slot 3
// + 2k and its setter in 4 + 2k. GetMarginWest (k = 14) is in slot 31 and Assign in 51. Inserting
// or moving a method shifts all that follow.
struct IKvPlotterInfo : IUnknown {
  static constexpr IID kIid = {0x6706EAE7, 0x3E78, 0x4841, {0xAA, 0xD0, 0x7B, 0x2D, 0x3F, 0x85, 0x55, 0x1E}};

  virtual HRESULT GetPlotterType(TKvPlotterType* aValue) = 0;
  virtual HRESULT SetPlotterType(uint32_t aValue) = 0;
  // A mask, not a TMaterialKind: mk1D and mk2D together are 2 + 4 = 6, while the plain ordinal
  // mk2D = 2 would read as the set of mk1D alone.
  virtual HRESULT GetMaterialKinds(TMaterialKinds* aValue) = 0;
  virtual HRESULT SetMaterialKinds(uint32_t aValue) = 0;
  virtual HRESULT GetAxisX(TKvAxisDirection* aValue) = 0;
  virtual HRESULT SetAxisX(uint32_t aValue) = 0;
  virtual HRESULT GetAxisY(TKvAxisDirection* aValue) = 0;
  virtual HRESULT SetAxisY(uint32_t aValue) = 0;
  // A full 32-bit value in both directions; the low-byte rule does not apply.
  virtual HRESULT GetSizeX(uint32_t* aValue) = 0;
  virtual HRESULT SetSizeX(uint32_t aValue) = 0;
  virtual HRESULT GetSizeY(uint32_t* aValue) = 0;
  virtual HRESULT SetSizeY(uint32_t aValue) = 0;
  virtual HRESULT GetCanCrossCuts(uint8_t* aValue) = 0;
  // With only the low byte counting, 0x100 arrives as 0, which is false.
  virtual HRESULT SetCanCrossCuts(uint32_t aValue) = 0;
  virtual HRESULT GetFullCutsOnly(uint8_t* aValue) = 0;
  virtual HRESULT SetFullCutsOnly(uint32_t aValue) = 0;
  virtual HRESULT GetStripCuts(uint8_t* aValue) = 0;
  virtual HRESULT SetStripCuts(uint32_t aValue) = 0;
  virtual HRESULT GetCutsDepthOn(uint8_t* aValue) = 0;
  virtual HRESULT SetCutsDepthOn(uint32_t aValue) = 0;
  virtual HRESULT GetCutsDepth(uint32_t* aValue) = 0;
  virtual HRESULT SetCutsDepth(uint32_t aValue) = 0;
  virtual HRESULT GetCutsDepthIncMargins(uint8_t* aValue) = 0;
  virtual HRESULT SetCutsDepthIncMargins(uint32_t aValue) = 0;
  virtual HRESULT GetTwoDimensionMoves(uint8_t* aValue) = 0;
  virtual HRESULT SetTwoDimensionMoves(uint32_t aValue) = 0;
  virtual HRESULT GetPrefferedDirection(TKvMoveDirection* aValue) = 0;
  virtual HRESULT SetPrefferedDirection(uint32_t aValue) = 0;
  virtual HRESULT GetMarginWest(uint32_t* aValue) = 0;
  virtual HRESULT SetMarginWest(uint32_t aValue) = 0;
  virtual HRESULT GetMarginNorth(uint32_t* aValue) = 0;
  virtual HRESULT SetMarginNorth(uint32_t aValue) = 0;
  virtual HRESULT GetMarginEast(uint32_t* aValue) = 0;
  virtual HRESULT SetMarginEast(uint32_t aValue) = 0;
  virtual HRESULT GetMarginSouth(uint32_t* aValue) = 0;
  virtual HRESULT SetMarginSouth(uint32_t aValue) = 0;
  virtual HRESULT GetBridgeMoveDirection(TKvMoveDirection* aValue) = 0;
  virtual HRESULT SetBridgeMoveDirection(uint32_t aValue) = 0;
  virtual HRESULT GetBridgeSize(uint32_t* aValue) = 0;
  virtual HRESULT SetBridgeSize(uint32_t aValue) = 0;
  virtual HRESULT GetHeadSize(uint32_t* aValue) = 0;
  virtual HRESULT SetHeadSize(uint32_t aValue) = 0;
  virtual HRESULT GetHeadKnifeSpace(uint32_t* aValue) = 0;
  virtual HRESULT SetHeadKnifeSpace(uint32_t aValue) = 0;
  // Signed in getter and setter alike, so negative values pass through unchanged.
  virtual HRESULT GetDefaultRotation(int32_t* aValue) = 0;
  virtual HRESULT SetDefaultRotation(int32_t aValue) = 0;
  // A mask of TMirror bits: 1 is horizontal, 2 vertical, 3 both and 0 none.
  virtual HRESULT GetDefaultMirror(TMirrors* aValue) = 0;
  virtual HRESULT SetDefaultMirror(uint32_t aValue) = 0;

  // Copies all 24 values from aOther, read through its getters; aOther is borrowed.
  virtual HRESULT Assign(IKvPlotterInfo* aOther) = 0;

 protected:
  // Protected, so that nobody deletes through the interface and lifetime stays with Release; not
  // virtual, as that would add to the table.
  ~IKvPlotterInfo() = default;
};
