<?xml version="1.0" encoding="ISO-8859-1" ?>
<root>
   <layout-master-set>
   <simple-page-master
     page-master-name="PAGE0"
     page-height="380MM"
     page-width="210MM">
</simple-page-master>
</layout-master-set>
<page-sequence>
<flow section-name="xsl-body">
<block ID="WHeader1" top="0" left="0" width="616" height="220" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="4" left="4" width="400" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFCEGNEV]
</inline-sequence>
</block>
<block  top="20" left="4" width="400" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFCEGCIM]
</inline-sequence>
</block>
<block  top="36" left="4" width="400" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFBANK]
</inline-sequence>
</block>
<block  top="60" left="300" width="300" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFDPARTNEV]
</inline-sequence>
</block>
<block  top="76" left="300" width="310" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPARTCIM]
</inline-sequence>
</block>
<block  top="92" left="4" width="1" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="1" text-align="left">
[WFDPARTIRSZ]
</inline-sequence>
</block>
<block  top="92" left="6" width="1" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="1" text-align="left">
[WFDPARTVAROS]
</inline-sequence>
</block>
<block  top="92" left="8" width="1" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="1" text-align="left">
[WFDPARTUTCA]
</inline-sequence>
</block>
<block  top="94" left="300" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFDPAZON]
</inline-sequence>
</block>
<block  top="116" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
----------------------------------------------------------------------------------------------------
</inline-sequence>
</block>
<block  top="132" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
BALANCE CONFIRMATION (This is not a payment reminder)
</inline-sequence>
</block>
<block  top="148" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
According to our records, the following receivables and liabilities
</inline-sequence>
</block>
<block  top="164" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
are outstanding with you. Should you find any difference, please let us know,
</inline-sequence>
</block>
<block  top="180" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
and please take the necessary financial steps.
</inline-sequence>
</block>
<block  top="200" left="4" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Voucher
</inline-sequence>
</block>
<block  top="200" left="150" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Performance
</inline-sequence>
</block>
<block  top="200" left="220" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Dated
</inline-sequence>
</block>
<block  top="200" left="290" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Due
</inline-sequence>
</block>
<block  top="200" left="360" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Our receivable
</inline-sequence>
</block>
<block  top="200" left="460" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Our liability
</inline-sequence>
</block>
</block>
<block ID="WDetail1" top="220" left="0" width="616" height="18" minspace="0" border-width="0">
<block  top="1" left="4" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[BIZSZAM]
</inline-sequence>
</block>
<block  top="1" left="70" width="78" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[EBIZSZAM]
</inline-sequence>
</block>
<block  top="1" left="150" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[DATUM1]
</inline-sequence>
</block>
<block  top="1" left="220" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[DATUM2]
</inline-sequence>
</block>
<block  top="1" left="290" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[DATUM3]
</inline-sequence>
</block>
<block  top="1" left="360" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[TEGY]
</inline-sequence>
</block>
<block  top="1" left="460" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[KEGY]
</inline-sequence>
</block>
<block  top="1" left="560" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[PENZNEM]
</inline-sequence>
</block>
</block>
<block ID="WFooter1" top="238" left="0" width="616" height="190" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="4" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
----------------------------------------------------------------------------------------------------
</inline-sequence>
</block>
<block  top="20" left="4" width="80" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Total:
</inline-sequence>
</block>
<block  top="20" left="360" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFKOV1]
</inline-sequence>
</block>
<block  top="20" left="460" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFTART1]
</inline-sequence>
</block>
<block  top="20" left="560" width="40" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPENZ1]
</inline-sequence>
</block>
<block  top="36" left="360" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFKOV2]
</inline-sequence>
</block>
<block  top="36" left="460" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFTART2]
</inline-sequence>
</block>
<block  top="36" left="560" width="40" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPENZ2]
</inline-sequence>
</block>
<block  top="52" left="360" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFKOV3]
</inline-sequence>
</block>
<block  top="52" left="460" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFTART3]
</inline-sequence>
</block>
<block  top="52" left="560" width="40" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPENZ3]
</inline-sequence>
</block>
<block  top="68" left="360" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFKOV4]
</inline-sequence>
</block>
<block  top="68" left="460" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFTART4]
</inline-sequence>
</block>
<block  top="68" left="560" width="40" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPENZ4]
</inline-sequence>
</block>
<block  top="84" left="360" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFKOV5]
</inline-sequence>
</block>
<block  top="84" left="460" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFTART5]
</inline-sequence>
</block>
<block  top="84" left="560" width="40" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPENZ5]
</inline-sequence>
</block>
<block  top="104" left="4" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
The list above holds the open items performed before
</inline-sequence>
</block>
<block  top="104" left="96" width="70" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFTELJDAT]
</inline-sequence>
</block>
<block  top="104" left="168" width="400" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">

</inline-sequence>
</block>
<block  top="128" left="4" width="300" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFKELT]
</inline-sequence>
</block>
<block  top="150" left="400" width="180" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
...............................
</inline-sequence>
</block>
<block  top="166" left="450" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
signature
</inline-sequence>
</block>
</block>
</flow>
</page-sequence>
</root>
