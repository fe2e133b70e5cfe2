#!/usr/bin/python3
# Writes calls.xls, the BIFF8 fixture of import_readers (needs python3-xlwt;
# nothing in the program writes .xls).
import datetime
import xlwt

wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet('20241101--20241105')
wb.add_sheet('second').write(0, 0, 'wrong sheet')
date = xlwt.easyxf(num_format_str='yyyy-mm-dd hh:mm:ss')
day = xlwt.easyxf(num_format_str='yyyy-mm-dd')
for c, t in enumerate(['通话地', '类型', '对方号码', '开始时间', '通话时长', '分钟', '长途费']):
    ws.write(0, c, t)
ws.write(1, 0, '杭州'); ws.write(1, 1, '被叫'); ws.write(1, 2, '139****1203')
ws.write(1, 3, datetime.datetime(2024, 11, 1, 8, 31, 15), date)
ws.write(1, 4, '00:01:05'); ws.write(1, 6, 0.78)
ws.write(3, 0, 12); ws.write(3, 1, 2.5); ws.write(3, 3, datetime.date(2024, 5, 1), day)
wb.save('calls.xls')
