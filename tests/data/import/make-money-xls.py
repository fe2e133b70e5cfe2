#!/usr/bin/python3
# Writes money.xls, a BIFF8 ledger fixture of import_readers, record by record:
# date cells whose display format shows only the day but whose numbers hold a
# time, RK and MULRK numbers, and formula cells with stored number, date and
# text results. Nothing but the standard library is needed.
import struct

def rec(kind, data=b''):
    return struct.pack('<HH', kind, len(data)) + data

def ustr16(text):  # character count, flags, UTF-16LE characters
    return struct.pack('<HB', len(text), 1) + text.encode('utf-16-le')

def ustr8(text):
    return struct.pack('<BB', len(text), 1) + text.encode('utf-16-le')

def rk_int(n):
    return (n << 2) | 2

def rk_cents(cents):
    return (cents << 2) | 3

strings = ['交易类型', '日期', '类别', '金额', '备注', '支出', '收入', '餐饮', '午饭', '工资', '水果']
sst = rec(0x00FC, struct.pack('<II', len(strings), len(strings)) + b''.join(ustr16(s) for s in strings))

def text(row, col, s):
    return rec(0x00FD, struct.pack('<HHHI', row, col, 15, strings.index(s)))

def number(row, col, xf, value):
    return rec(0x0203, struct.pack('<HHHd', row, col, xf, value))

def formula(row, col, xf, result, tokens):
    return rec(0x0006, struct.pack('<HHH', row, col, xf) + result +
               struct.pack('<HIH', 0, 0, len(tokens)) + tokens)

def num_token(v):
    return b'\x1f' + struct.pack('<d', v)

DAY_ONLY, CUSTOM_DAY, DAY_TIME = 16, 17, 18
lunch = 45362 + (14 * 3600 + 5 * 60 + 30) / 86400  # 2024-03-11 14:05:30

cells = b''.join([
    text(0, 0, '交易类型'), text(0, 1, '日期'), text(0, 2, '类别'), text(0, 3, '金额'), text(0, 4, '备注'),
    # a date-only built-in format over a number with a time; amount =10+20.5
    text(1, 0, '支出'), number(1, 1, DAY_ONLY, lunch), text(1, 2, '餐饮'),
    formula(1, 3, 15, struct.pack('<d', 30.5), num_token(10) + num_token(20.5) + b'\x03'),
    text(1, 4, '午饭'),
    # =DATE(2024,3,11) under a custom day format; a text formula as the note
    text(2, 0, '收入'),
    formula(2, 1, CUSTOM_DAY, struct.pack('<d', 45362),
            b'\x1e' + struct.pack('<H', 2024) + b'\x1e\x03\x00\x1e\x0b\x00\x21\x41\x00'),
    text(2, 2, '工资'), number(2, 3, 15, 8000),
    formula(2, 4, 15, b'\x00\x00\x00\x00\x00\x00\xff\xff',
            b'\x17' + ustr8('公式') + b'\x17' + ustr8('备注') + b'\x08'),
    rec(0x0207, ustr16('公式备注')),
    # an RK day-and-time serial in hundredths (18:00), then 12.50 and 7 in one MULRK
    text(3, 0, '支出'),
    rec(0x027E, struct.pack('<HHHI', 3, 1, DAY_TIME, rk_cents(4536275))),
    text(3, 2, '水果'),
    rec(0x00BD, struct.pack('<HH', 3, 3) + struct.pack('<HI', 15, rk_cents(1250)) +
        struct.pack('<HI', 15, rk_int(7)) + struct.pack('<H', 4)),
])
sheet = (rec(0x0809, struct.pack('<HHHHII', 0x0600, 0x0010, 0, 0, 0, 0)) +
         rec(0x0200, struct.pack('<IIHHH', 0, 4, 0, 5, 0)) + cells + rec(0x000A))

def xf(fmt, style):
    return rec(0x00E0, struct.pack('<HHH', 0, fmt, 0xFFF5 if style else 0x0001) + bytes(14))

def globals_stream(sheet_offset):
    font = rec(0x0031, struct.pack('<HHHHHBBBB', 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + ustr8('Arial'))
    head = (rec(0x0809, struct.pack('<HHHHII', 0x0600, 0x0005, 0, 0, 0, 0)) + rec(0x0042, struct.pack('<H', 1200)) +
            rec(0x0022, struct.pack('<H', 0)) + font + font + font + font + font +
            rec(0x041E, struct.pack('<H', 164) + ustr16('yyyy-mm-dd')) +
            b''.join(xf(0, True) for _ in range(15)) + xf(0, False) + xf(14, False) + xf(164, False) +
            xf(22, False))
    # Padding keeps the stream above the mini-stream size limit.
    pad = b''.join(rec(0x00E1, bytes(2000)) for _ in range(3))
    return head + pad, sst + rec(0x000A)

head, tail = globals_stream(0)
bound_len = len(rec(0x0085, struct.pack('<IBB', 0, 0, 0) + ustr8('账目')))
offset = len(head) + bound_len + len(tail)
book = head + rec(0x0085, struct.pack('<IBB', offset, 0, 0) + ustr8('账目')) + tail + sheet
while len(book) % 512:
    book += b'\0'

sectors = len(book) // 512
ENDC, FREE, FATS, NOS = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF
fat = [FATS, ENDC] + [3 + i for i in range(sectors - 1)] + [ENDC]
fat += [FREE] * (128 - len(fat))
assert len(fat) == 128

def entry(name, kind, child, start, size):
    n = (name + '\0').encode('utf-16-le') if name else b''
    return (n.ljust(64, b'\0') + struct.pack('<HBB', len(n), kind, 1) + struct.pack('<III', NOS, NOS, child) +
            bytes(16) + struct.pack('<I', 0) + bytes(16) + struct.pack('<III', start, size, 0))

directory = (entry('Root Entry', 5, 1, ENDC, 0) + entry('Workbook', 2, NOS, 2, len(book)) +
             entry('', 0, NOS, 0, 0) + entry('', 0, NOS, 0, 0))
header = (b'\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1' + bytes(16) +
          struct.pack('<HHHHH', 0x3E, 3, 0xFFFE, 9, 6) + bytes(6) +
          struct.pack('<IIIIIIIII', 0, 1, 1, 0, 4096, ENDC, 0, ENDC, 0) +
          struct.pack('<I', 0) + struct.pack('<I', FREE) * 108)
assert len(header) == 512
with open('money.xls', 'wb') as f:
    f.write(header + struct.pack('<128I', *fat) + directory + book)
