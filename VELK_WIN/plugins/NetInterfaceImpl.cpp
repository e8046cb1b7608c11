#include "VELK_WIN/plugins/NetInterfaceImpl.h"

NetInterfaceImpl::NetInterfaceImpl() = default;

NetInterfaceImpl::~NetInterfaceImpl() = default;
