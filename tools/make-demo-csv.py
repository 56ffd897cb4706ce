#!/usr/bin/env python3
"""Writes the sample company's tables (shipped/demo/<TABLE>.csv) in the
system's CSV format: Windows-1250, CR LF, ";" after every field, texts in
double quotes. The rows are written out here by hand; run this after a
table's layout changes in shipped/create/create1.sql and review the diff."""
import os

OUT = os.path.join(os.path.dirname(__file__), '..', 'shipped', 'demo')
YEAR = 2026


def q(text):
    return '"' + text + '"'


def write(table, rows):
    lines = [';'.join(str(v) for v in row) + ';' for row in rows]
    with open(os.path.join(OUT, table + '.csv'), 'wb') as f:
        f.write(('\r\n'.join(lines) + '\r\n').encode('cp1250'))


def money(v):
    return '%.4f' % v


# --- chart of accounts: code, name, character, partner rule, work-number rule
accounts = [
    ('1', 'Befektetett eszközök', '', 'L', 'L'),
    ('14', 'Műszaki berendezések, gépek, járművek', '', 'L', 'L'),
    ('141', 'Termelő gépek, berendezések', '', 'T', 'L'),
    ('149', 'Műszaki berendezések értékcsökkenése', '', 'T', 'L'),
    ('2', 'Készletek', '', 'L', 'L'),
    ('21', 'Anyagok', '', 'L', 'L'),
    ('211', 'Nyersanyagok', '', 'T', 'L'),
    ('26', 'Áruk', '', 'L', 'L'),
    ('261', 'Áruk beszerzési áron', '', 'T', 'L'),
    ('3', 'Követelések, pénzeszközök', '', 'L', 'L'),
    ('31', 'Követelések áruszállításból és szolgáltatásból', '', 'L', 'L'),
    ('311', 'Belföldi vevők', 'V', 'K', 'L'),
    ('38', 'Pénzeszközök', '', 'L', 'L'),
    ('381', 'Pénztár', 'P', 'L', 'L'),
    ('384', 'Elszámolási betétszámla', 'B', 'L', 'L'),
    ('4', 'Források', '', 'L', 'L'),
    ('41', 'Saját tőke', '', 'L', 'L'),
    ('411', 'Jegyzett tőke', '', 'T', 'L'),
    ('45', 'Rövid lejáratú kötelezettségek', '', 'L', 'L'),
    ('454', 'Belföldi szállítók', 'SZ', 'K', 'L'),
    ('46', 'Adók, járulékok', '', 'L', 'L'),
    ('466', 'Előzetesen felszámított általános forgalmi adó', 'SA', 'L', 'L'),
    ('467', 'Fizetendő általános forgalmi adó', 'VA', 'L', 'L'),
    ('468', 'Általános forgalmi adó elszámolási számla', 'AA', 'L', 'L'),
    ('47', 'Munkavállalókkal szembeni kötelezettségek', '', 'L', 'L'),
    ('471', 'Jövedelemelszámolási számla', '', 'L', 'L'),
    ('5', 'Költségnemek', '', 'L', 'L'),
    ('51', 'Anyagköltség', '', 'L', 'L'),
    ('511', 'Vásárolt anyagok költségei', '', 'L', 'K'),
    ('52', 'Igénybe vett szolgáltatások költségei', '', 'L', 'L'),
    ('529', 'Egyéb szolgáltatások költségei', '', 'L', 'K'),
    ('54', 'Bérköltség', '', 'L', 'L'),
    ('541', 'Bérek', '', 'T', 'L'),
    ('57', 'Értékcsökkenési leírás', '', 'L', 'L'),
    ('571', 'Terv szerinti értékcsökkenés', '', 'T', 'L'),
    ('8', 'Ráfordítások', '', 'L', 'L'),
    ('81', 'Anyagjellegű ráfordítások', '', 'L', 'L'),
    ('814', 'Eladott áruk beszerzési értéke', '', 'L', 'L'),
    ('9', 'Értékesítés árbevétele', '', 'L', 'L'),
    ('91', 'Belföldi értékesítés árbevétele', '', 'L', 'L'),
    ('911', 'Belföldi értékesítés árbevétele', '', 'L', 'L'),
]
rows = []
for i, (code, name, character, partner, work) in enumerate(accounts):
    following = accounts[i + 1][0] if i + 1 < len(accounts) else ''
    kind = 'LC' if len(following) > len(code) else '  '
    rows.append([YEAR, q(code), q(kind), q(name), q(''), q(character), q(partner), q(work)] +
                [money(0)] * 32 + [q(''), q(''), q('')])
write('GYUJTOK', rows)

# --- work numbers
write('MUNKASZA', [
    [YEAR, q('2026-001'), q('Irodafelújítás'), q(''), q('N'), money(0), money(0),
     '%d.01.05' % YEAR, '%d.01.05' % YEAR, q('DEMO'), q('')],
    [YEAR, q('2026-002'), q('Webáruház fejlesztés'), q(''), q('N'), money(0), money(0),
     '%d.02.01' % YEAR, '%d.02.01' % YEAR, q('DEMO'), q('')],
])

# --- the company's data of the year
write('CEG', [[YEAR, q('Próba könyvelés Kft.'), q(''), q('1051'), q('Budapest'),
               q('Minta utca 1.'), q('12345676-2-41'), q('01-09-999999'), q('Minta Márta'),
               '2010.03.01', '2010.03.15', q('Kovács Péter'), q('MNB'), 1,
               1, 1, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0,
               money(3000000), q('Minta Bank'), q('11111111-22222222-33333333'), q(''),
               q('N'), q('N'), q(''), q(''), q(''), q(''), q(''), q('')]])

# --- posting lines of one voucher of each kind:
# journal, kind, number, line, month, amount, partner, work number, settled
# voucher (year, journal, number), debit, credit, text
lines = [
    ('K1', 'KI', '00001/2026', 1, 3, 100000, '00000100', '', None, '311', '911',
     'Szoftverfejlesztés március'),
    ('K1', 'KI', '00001/2026', 2, 3, 27000, '00000100', '', None, '311', '467', 'ÁFA 27%'),
    ('S1', 'BE', '00001/2026', 1, 3, 50000, '00000200', '2026-001', None, '529', '454',
     'Festés, mázolás'),
    ('S1', 'BE', '00001/2026', 2, 3, 13500, '00000200', '', None, '466', '454', 'ÁFA 27%'),
    ('P1', 'PT', '00001/2026', 1, 3, 63500, '00000200', '', ('S1', '00001/2026'), '454', '381',
     'Szállító kifizetése készpénzben'),
    ('B1', 'BA', '00001/2026', 1, 4, 127000, '00000100', '', ('K1', '00001/2026'), '384', '311',
     'Vevő átutalása'),
    ('V1', 'VE', '00001/2026', 1, 3, 25000, '', '', None, '571', '149',
     'Értékcsökkenés március'),
]
rows = []
for (journal, kind, number, line, month, amount, partner, work, settled, debit, credit,
     text) in lines:
    settledYear, settledJournal, settledNumber = (YEAR, settled[0], settled[1]) if settled else \
        (0, '', '')
    direction = '+' if debit.startswith('38') else '-'
    rows.append([q(journal), YEAR, q(number), line, month, money(amount), money(amount),
                 q(partner), q(work), q(''), q(''), settledYear, q(settledJournal),
                 q(settledNumber), q(debit), q(credit), q(''), q(''), q(kind), q(text),
                 q(direction), q(''), q('HUF'), money(amount), '%d.%02d.10' % (YEAR, month),
                 '%d.%02d.10' % (YEAR, month), q('DEMO'), q('')])
write('BIZTET', rows)

# --- the sample company's operator: its password is made a hash at the first login
write('DOLGOZO', [[q('DEMO'), q('Demó Könyvelő'), q(''), q(''), q('demo'),
                   q('I'), q('I'), q('N'), q('N'), q('N'), q('N'), q('N'), q('N'), q('N'),
                   q('N'), q(''), q('MIND'), '%d.01.01' % YEAR, q('')]])

# --- journals: code, kind, name, number mask, next number
journals = [
    ('K1', 'KI', 'Kimenő számlák', 'NNNNN/2026', '00002/2026'),
    ('S1', 'BE', 'Bejövő számlák', 'NNNNN/2026', '00002/2026'),
    ('P1', 'PT', 'Házipénztár', 'NNNNN/2026', '00002/2026'),
    ('B1', 'BA', 'Bankszámla', 'NNNNN/2026', '00002/2026'),
    ('V1', 'VE', 'Vegyes bizonylatok', 'NNNNN/2026', '00002/2026'),
]
write('BIZTIP', [[YEAR, q(code), q(kind), q(name), q('N'), q('I'), q(mask), q(following),
                  q(''), 0, q('HUF'), q(''), 0, 0, '%d.01.01' % YEAR, '%d.01.01' % YEAR,
                  q('DEMO'), q('')] for code, kind, name, mask, following in journals])

# --- voucher headers: journal, kind, number, source number, month, fulfilment,
# voucher date, due date, gross, net, payable, settled, payment mode, text
headers = [
    ('K1', 'KI', '00001/2026', 'K-2026-0001', 3, '03.31', '03.31', '04.15', 127000, 100000,
     127000, 127000, '02', 'Alfa Kft. márciusi fejlesztés'),
    ('S1', 'BE', '00001/2026', 'BT/2026/117', 3, '03.20', '03.22', '03.30', 63500, 50000,
     63500, 63500, '01', 'Irodafestés'),
    ('P1', 'PT', '00001/2026', '', 3, '03.25', '03.25', '03.25', 63500, 63500, 0, 0, '01',
     'Béta Bt. számla kifizetése'),
    ('B1', 'BA', '00001/2026', '', 4, '04.14', '04.14', '04.14', 127000, 127000, 0, 0, '02',
     'Bankkivonat 2026/4'),
    ('V1', 'VE', '00001/2026', '', 3, '03.31', '03.31', '03.31', 25000, 25000, 0, 0, '',
     'Értékcsökkenés elszámolása'),
]
rows = []
for (journal, kind, number, source, month, fulfilment, dated, due, gross, net, payable, settled,
     mode, text) in headers:
    day = lambda md: '%d.%s' % (YEAR, md)
    rows.append([q(journal), YEAR, q(number), q(source), month, day(fulfilment), day(dated),
                 day(due), money(gross), money(net), money(payable), money(settled), q('HUF'),
                 money(gross), money(net), money(payable), money(settled), q(text), q(''),
                 q(''), q(''), 0, q(''), q(''), money(0), q(mode), q(''), q(''), q(''), q(''),
                 q(''), q(''), q(''), day(dated), day(dated), q('DEMO'), q(''), q(kind), q('N')])
write('BIZFEJ', rows)

# --- economic events: a node with two leaves, each leaf with its lines
events = [
    (q(''), q('1'), q('+'), 0, q('Beszerzések'), q(''), q(''), q('')),
    (q('1'), q('11'), q('-'), 0, q('Anyagbeszerzés'), q(''), q(''), q('')),
    (q('11'), q('_Tétel'), q(''), 1, q('Anyag nettó értéke'), q('511'), q('454'), q('N')),
    (q('11'), q('_Tétel'), q(''), 2, q('Levonható ÁFA'), q('466'), q('454'), q('A')),
    (q('1'), q('12'), q('-'), 0, q('Szolgáltatás igénybevétele'), q(''), q(''), q('')),
    (q('12'), q('_Tétel'), q(''), 1, q('Szolgáltatás nettó értéke'), q('529'), q('454'), q('N')),
    (q('12'), q('_Tétel'), q(''), 2, q('Levonható ÁFA'), q('466'), q('454'), q('A')),
    (q(''), q('2'), q('-'), 0, q('Belföldi értékesítés'), q(''), q(''), q('')),
    (q('2'), q('_Tétel'), q(''), 1, q('Árbevétel'), q('311'), q('911'), q('N')),
    (q('2'), q('_Tétel'), q(''), 2, q('Fizetendő ÁFA'), q('311'), q('467'), q('A')),
]
write('GAZDES', [[YEAR, owner, ident, kind, number, text, debit, credit, formula, q('')]
                 for owner, ident, kind, number, text, debit, credit, formula in events])

# --- partners
partners = [
    ('00000100', 'Alfa Informatikai Kft.', '', '11111119-2-41', '1117', 'Budapest',
     'Október huszonharmadika utca 8.', 'V', '02', 15, 'Fejlesztési megrendelő'),
    ('00000200', 'Béta Építőipari Bt.', '', '22222220-1-13', '2040', 'Budaörs',
     'Szabadság út 12.', 'SZ', '01', 8, 'Karbantartás'),
    ('00000300', 'Gamma Papír Zrt.', 'Irodaszer nagykereskedés', '33333331-2-44', '6720',
     'Szeged', 'Kárász utca 5.', 'SZ', '02', 30, ''),
]
write('PARTNER', [[q(code), q(name1), q(name2), q('N'), q('OTP'), q('11773016-01234567'), q(''),
                   q(''), q(tax), q(postcode), q('HU'), q(''), q(town), q(street), q(kind),
                   q(mode), days, q('HUF'), q('HU'), q(note), q('N'), q('A'),
                   '%d.01.02' % YEAR, '%d.01.02' % YEAR, q('DEMO'), q(''), q(''), q('N'), q('')]
                  for code, name1, name2, tax, postcode, town, street, kind, mode, days, note
                  in partners])

# --- VAT analytics of the two invoices: journal, number, VAT type, VAT date,
# net, VAT, source number, partner, direction (F payable for the issued
# invoice, L deductible for the received one)
vat = [('K1', '00001/2026', 'N27', '20260331', 100000, 27000, 'K-2026-0001', '00000100', 'F'),
       ('S1', '00001/2026', 'N27', '20260320', 50000, 13500, 'BT/2026/117', '00000200', 'L')]
write('AFA2002', [[YEAR, q(journal), q(number), 1, q(date), q(kind), q('27'),
                   money(net + tax), money(net), money(tax), q('HUF'), money(net + tax),
                   money(net), money(tax), q('N'), q('N'), q('N'), q('N'), q('N'), q(source),
                   q(date), q(''), q(fl), q('  ' + partner), q('N')]
                  for journal, number, kind, date, net, tax, source, partner, fl in vat])
