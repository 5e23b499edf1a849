// The rights of the suite's users, one line each: the name of its test member (Can...), the name
// its grant and revoke members share (Add... and Remove...), the permission set of the
// application it belongs to and its bit in that set. These bit numbers are what the suite's
// programs store in Users; they cannot change without breaking them. clsUser generates its
// members from this table.
#pragma once

#define LUMETRA_USER_RIGHTS(X)                                \
    /* LM: orders, customers, purchasing, payments, admin */  \
    X(TakeOrder, TakeOrder, LM, 4)                            \
    X(ModifyCustomer, ModifyCustomer, LM, 5)                  \
    X(ModifyProspect, ModifyProspect, LM, 6)                  \
    X(ModifyVendor, ModifyVendor, LM, 7)                      \
    X(RunLMReports, RunLMReports, LM, 8)                      \
    X(RunNVReports, RunNVReports, LM, 9)                      \
    X(EnterPO, EnterPO, LM, 10)                               \
    X(DeleteInv, DeleteInv, LM, 11)                           \
    X(DeletePO, DeletePO, LM, 12)                             \
    X(EditInv, EditInv, LM, 13)                               \
    X(EditPO, EditPO, LM, 14)                                 \
    X(AcceptPmt, AcceptPmt, LM, 15)                           \
    X(EnterAP, EnterAP, LM, 16)                               \
    X(EnterAdminStuff, EnterAdminStuff, LM, 17)               \
    X(ModifyUsers, ModifyUsers, LM, 18)                       \
    X(SeeInvData, SeeInvData, LM, 19)                         \
    X(PrintInvoice, PrintInvoice, LM, 20)                     \
    X(UseToDoList, UseToDoList, LM, 21)                       \
    X(PrintFormLetters, PrintFormLetters, LM, 22)             \
    X(ModifyInventory, ModifyInventory, LM, 23)               \
    X(DeletePayments, DeletePayment, LM, 24)                  \
    X(PrintChecks, PrintChecks, LM, 25)                       \
    X(UseTrxRegister, TrxRegister, LM, 26)                    \
    X(WriteChecks, WriteChecks, LM, 27)                       \
    /* NV: cartridges and supplies */                         \
    X(ReceiveCarts, ReceiveCarts, NV, 4)                      \
    X(CheckOutCarts, CheckOutCarts, NV, 5)                    \
    X(BuildCarts, BuildCarts, NV, 6)                          \
    X(ModifySupplies, ModifySupplies, NV, 7)                  \
    X(EnterRA, EnterRA, NV, 8)                                \
    X(RetireCarts, RetireCarts, NV, 9)                        \
    X(PrintSerialNums, PrintSerialNums, NV, 10)               \
    X(ModifyCartHistory, ModifyCartHistory, NV, 11)           \
    X(DeleteBuilds, DeleteBuilds, NV, 12)                     \
    /* SAR: service and repair */                             \
    X(CreateWO, CreateWO, SAR, 0)                             \
    X(EditWO, EditWO, SAR, 1)                                 \
    X(CreateTech, CreateTech, SAR, 2)                         \
    X(ViewTech, ViewTech, SAR, 3)                             \
    X(EditTech, EditTech, SAR, 4)                             \
    X(CreateContractType, CreateContractType, SAR, 5)         \
    X(EditContractType, EditContractType, SAR, 6)             \
    X(CreateContract, CreateContract, SAR, 7)                 \
    X(EditContract, EditContract, SAR, 8)                     \
    X(GenerateBilling, GenerateBilling, SAR, 9)               \
    X(GenerateWOInvoice, GenerateWOInvoice, SAR, 10)
