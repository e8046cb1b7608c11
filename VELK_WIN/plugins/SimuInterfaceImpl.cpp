#include "VELK_WIN/plugins/SimuInterfaceImpl.h"

SimuInterfaceImpl::SimuInterfaceImpl() = default;

SimuInterfaceImpl::~SimuInterfaceImpl() = default;
