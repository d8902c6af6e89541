// The sandbox on Windows: the process mitigation policies whose powers a
// console game never uses, each where the system has it (Windows 8 and
// later; some from Windows 10 on). A policy the system lacks is refused, and
// the others still hold.
#include <windows.h>

#include "app/sandbox.h"

namespace coin_flip {
namespace {

using set_policy_function = BOOL(WINAPI*)(PROCESS_MITIGATION_POLICY, PVOID, SIZE_T);

template <typename Policy>
void set(set_policy_function set_policy, PROCESS_MITIGATION_POLICY which, Policy policy) {
  static_cast<void>(set_policy(which, &policy, sizeof policy));
}

// Whether a standard handle is one the game can use: where one is not, the
// game's read or write through it fails in order, which strict handle
// checks would make an exception that ends the process.
bool is_usable(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  SetLastError(NO_ERROR);
  return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

}  // namespace

void enter_sandbox() {
  // Looked up, so that the game still starts on a system without it.
  const FARPROC found =
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetProcessMitigationPolicy");
  if (found == nullptr) {
    return;
  }
  // Through a function of no parameters, as a pointer from GetProcAddress is cast.
  const auto set_policy =
      reinterpret_cast<set_policy_function>(reinterpret_cast<void (*)()>(found));

  PROCESS_MITIGATION_CHILD_PROCESS_POLICY no_child_processes{};
  no_child_processes.NoChildProcessCreation = 1;
  set(set_policy, ProcessChildProcessPolicy, no_child_processes);

  PROCESS_MITIGATION_DYNAMIC_CODE_POLICY no_code_made{};
  no_code_made.ProhibitDynamicCode = 1;
  set(set_policy, ProcessDynamicCodePolicy, no_code_made);

  PROCESS_MITIGATION_IMAGE_LOAD_POLICY own_images_alone{};
  own_images_alone.NoRemoteImages = 1;
  own_images_alone.NoLowMandatoryLabelImages = 1;
  own_images_alone.PreferSystem32Images = 1;
  set(set_policy, ProcessImageLoadPolicy, own_images_alone);

  PROCESS_MITIGATION_EXTENSION_POINT_DISABLE_POLICY no_extension_points{};
  no_extension_points.DisableExtensionPoints = 1;  // no AppInit DLLs, no hooks of other programs
  set(set_policy, ProcessExtensionPointDisablePolicy, no_extension_points);

  if (is_usable(STD_INPUT_HANDLE) && is_usable(STD_OUTPUT_HANDLE) && is_usable(STD_ERROR_HANDLE)) {
    PROCESS_MITIGATION_STRICT_HANDLE_CHECK_POLICY strict_handles{};
    strict_handles.RaiseExceptionOnInvalidHandleReference = 1;
    strict_handles.HandleExceptionsPermanentlyEnabled = 1;
    set(set_policy, ProcessStrictHandleCheckPolicy, strict_handles);
  }
}

}  // namespace coin_flip
